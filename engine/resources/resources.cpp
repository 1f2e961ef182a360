#include "engine/resources/resources.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "engine/core/log.h"
#include "engine/resources/template_loader.h"

namespace engine {

namespace {

struct Entry {
  std::string path;  // the resource path it was asked for
  std::unique_ptr<Object> object;
};

struct State {
  std::filesystem::path root = GAME_CONTENT_DIR;
  // The root with its links followed, and whether each content folder looked at lies inside it
  // with its links followed: every file read asks, and the folders stay as they are while the
  // game runs. Both are forgotten with a new root.
  std::optional<std::filesystem::path> canonicalRoot;
  std::unordered_map<std::string, bool> folderInside;
  // By resource path: the cached thing a search ended at, where every file tried before it was
  // missing from its folder, with the folder's time then. While the folder keeps that time (no
  // file was added or removed there), the same search ends at the same thing.
  struct Found {
    std::string key;
    std::filesystem::path folder;
    std::filesystem::file_time_type stamp;
  };
  std::unordered_map<std::string, Found> searches;
  std::vector<AssetLoader> loaders;
  std::map<std::string, Entry> cache;  // by file, relative to the root ("Prefabs/Plane.json")
  std::set<std::string> loading;       // files being built now (a reference cycle shows here)
  std::vector<std::shared_ptr<ResourceRequest>> requests;
};

std::unique_ptr<Object> LoadTextAsset(const std::string&, const std::filesystem::path& file) {
  auto text = Resources::ReadFile(file);
  if (!text) return nullptr;
  if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
  return std::make_unique<TextAsset>(std::move(*text));
}

State& S() {
  static State state = [] {
    State s;
    s.loaders.push_back({"template", {".json"}, &LoadTemplateFile});
    s.loaders.push_back({"text", {".txt", ""}, &LoadTextAsset});
    return s;
  }();
  return state;
}

// Every Object a cached thing is made of: a template's objects and their components.
void CollectParts(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  auto* go = dynamic_cast<GameObject*>(o);
  if (!go) return;
  for (auto& c : go->components()) out.push_back(c.get());
  for (GameObject* child : go->transform().children()) CollectParts(child, out);
}

// Counts the references a template's own fields make to its own parts.
class InternalRefCounter final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  explicit InternalRefCounter(const std::unordered_set<const Object*>& parts) : parts_(parts) {}
  void Field(const char*, RefBase& ref) override { Count(ref); }
  void Field(const char*, RefList& list) override {
    for (size_t i = 0; i < list.Size(); ++i) Count(list.At(i));
  }
  int count = 0;

 private:
  void Count(RefBase& ref) {
    if (Object* o = ref.PeekObject(); o && parts_.count(o)) ++count;
  }
  const std::unordered_set<const Object*>& parts_;
};

bool IsReferenced(Object* o) {
  std::vector<Object*> parts;
  CollectParts(o, parts);
  int refs = 0;
  for (Object* p : parts) refs += p->Life()->refs;
  if (refs == 0) return false;
  std::unordered_set<const Object*> set(parts.begin(), parts.end());
  InternalRefCounter internal(set);
  for (Object* p : parts)
    if (auto* c = dynamic_cast<Component*>(p)) c->VisitFields(internal);
  return refs > internal.count;
}

// Whether `file`, with every link on its way followed, lies inside the content root: a link in
// the content folder must not lead out of it. A file not there yet is judged by its folders.
bool FollowedInsideRoot(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  auto r = root.begin(), f = real.begin();
  for (; r != root.end() && !r->empty(); ++r, ++f)
    if (f == real.end() || *f != *r) return false;
  return true;
}

// `own`: the file's own status (not following a link), when known.
bool InsideRoot(const std::filesystem::path& file, std::optional<std::filesystem::file_status> own = std::nullopt) {
  State& s = S();
  std::error_code ec;
  if (!s.canonicalRoot) {
    std::filesystem::path root = std::filesystem::weakly_canonical(s.root, ec);
    if (ec) return false;
    s.canonicalRoot = std::move(root);
  }
  // A file that is there and no link lies where its folder does.
  const auto status = own ? *own : std::filesystem::symlink_status(file, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_symlink(status) || !file.has_parent_path())
    return FollowedInsideRoot(*s.canonicalRoot, file);
  const std::filesystem::path folder = file.parent_path();
  auto [known, added] = s.folderInside.try_emplace(folder.native(), false);
  if (added) known->second = FollowedInsideRoot(*s.canonicalRoot, folder);
  return known->second;
}

bool RefuseOutsideRoot(std::string_view path, const std::filesystem::path& file,
                       std::optional<std::filesystem::file_status> own = std::nullopt) {
  if (InsideRoot(file, own)) return false;
  Log::Error("Resources: refused path '" + std::string(path) + "': it leads outside the content root");
  return true;
}

}  // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
  S().root = root;
  S().canonicalRoot.reset();
  S().folderInside.clear();
  S().searches.clear();
}

const std::filesystem::path& Resources::ContentRoot() { return S().root; }

bool Resources::IsSafePath(std::string_view path) {
  auto refuse = [&](const char* why) {
    Log::Error("Resources: refused path '" + std::string(path) + "': " + why);
    return false;
  };
  if (path.empty()) return refuse("it is empty");
  if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
  bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  if (path[0] == '/' || path[0] == '\\' || drive) return refuse("absolute paths are not allowed");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return refuse("'..' is not allowed");
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view path, std::string_view extension) {
  if (!IsSafePath(path)) return std::nullopt;
  std::filesystem::path file = S().root / std::filesystem::path(std::string(path) + std::string(extension));
  if (RefuseOutsideRoot(path, file)) return std::nullopt;
  return file;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
  // Straight from the system, at the size the file has: content files are read again for every
  // battle (a file that grows meanwhile is read to its end all the same).
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096, '\0');
  size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(used);
  return text;
#else
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
#endif
}

std::shared_ptr<const std::string> Resources::ReadFileShared(const std::filesystem::path& file) {
#if defined(__linux__)
  // Content files are read again for every battle; a file whose change record (its place, size,
  // and the times of its last write and last change of any kind) is the same as when it was
  // read holds the same text. The record is taken before reading: a change while reading shows
  // as a new one next time.
  struct KnownFile {
    struct stat st;
    std::shared_ptr<const std::string> text;
  };
  static std::mutex lock;
  static std::unordered_map<std::string, KnownFile> known;
  auto sameTime = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  struct stat st {};
  const bool stated = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (stated) {
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = known.find(file.native()); it != known.end()) {
      const struct stat& was = it->second.st;
      if (was.st_dev == st.st_dev && was.st_ino == st.st_ino && was.st_size == st.st_size &&
          sameTime(was.st_mtim, st.st_mtim) && sameTime(was.st_ctim, st.st_ctim))
        return it->second.text;
    }
  }
  auto text = ReadFile(file);
  if (!text) return nullptr;
  auto shared = std::make_shared<const std::string>(std::move(*text));
  // The system's clock for these times moves in steps: a write within the step of the last one
  // could leave them as they were, so a file changed in the last moments is read again.
  if (stated && st.st_ctim.tv_sec < std::time(nullptr) - 2) {
    std::lock_guard<std::mutex> hold(lock);
    known.insert_or_assign(file.native(), KnownFile{st, shared});
  }
  return shared;
#else
  auto text = ReadFile(file);
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
#endif
}

Object* Resources::LoadPicked(const std::string& path, const AssetPick& pick, std::string_view wanted) {
  if (!IsSafePath(path)) return nullptr;
  State& s = S();
  if (auto known = s.searches.find(path); known != s.searches.end()) {
    if (auto cached = s.cache.find(known->second.key); cached != s.cache.end()) {
      std::error_code ec;
      const auto stamp = std::filesystem::last_write_time(known->second.folder, ec);
      if (!ec && stamp == known->second.stamp)
        if (Object* picked = pick(cached->second.object.get())) return picked;
    }
  }
  // The folder's time is taken at the first missing file: a file added in the folder after that
  // changes the time. A time of the last moments is not trusted: the system's clock for file
  // times moves in steps, so a file added within the step of that change (or just before the
  // time was taken) can leave it as it was.
  std::filesystem::path folder;
  std::optional<std::filesystem::file_time_type> stamp;
  bool allMissing = true;  // every file tried so far is simply not there
  auto missing = [&](bool nothingThere) {
    if (!nothingThere) allMissing = false;  // a folder or a dangling link may become a file unseen
    if (!allMissing || stamp) return;
    std::error_code ec;
    folder = (s.root / std::filesystem::path(path)).parent_path();
    stamp = std::filesystem::last_write_time(folder, ec);
    if (ec || *stamp >= std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2)) allMissing = false;
  };
  bool found = false, built = false;
  for (size_t li = 0; li < s.loaders.size(); ++li) {
    for (const std::string& ext : s.loaders[li].extensions) {
      std::string key = path + ext;
      auto cached = s.cache.find(key);
      if (cached == s.cache.end()) {
        std::filesystem::path file = s.root / std::filesystem::path(key);
        std::error_code ec;
        std::filesystem::file_status own = std::filesystem::symlink_status(file, ec);
        const bool link = std::filesystem::is_symlink(own);
        if (!std::filesystem::is_regular_file(link ? std::filesystem::status(file, ec) : own)) {
          missing(!link && own.type() == std::filesystem::file_type::not_found);
          continue;
        }
        if (RefuseOutsideRoot(path, file, own)) return nullptr;
        if (s.loading.count(key)) {
          Log::Error("Resources: '" + path + "' refers back to itself through its references; left empty");
          return nullptr;
        }
        s.loading.insert(key);
        std::unique_ptr<Object> made = s.loaders[li].load(path, file);  // may load more (references)
        s.loading.erase(key);
        found = true;
        if (!made) {  // the loader said why
          allMissing = false;
          continue;
        }
        if (auto* asset = dynamic_cast<Asset*>(made.get())) asset->path_ = path;
        cached = s.cache.emplace(key, Entry{path, std::move(made)}).first;
      }
      found = built = true;
      if (allMissing && stamp) s.searches.insert_or_assign(path, State::Found{key, folder, *stamp});
      if (Object* picked = pick(cached->second.object.get())) return picked;
      allMissing = false;
    }
  }
  if (!found)
    Log::Error("Resources: nothing at '" + path + "' under " + s.root.string());
  else if (built)
    Log::Error("Resources: '" + path + "' holds no " + std::string(wanted));
  return nullptr;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  Ref<TextAsset> t = Load<TextAsset>(path);
  if (!t) return std::nullopt;
  return t->text;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsyncPicked(const std::string& path, AssetPick pick) {
  auto r = std::make_shared<ResourceRequest>();
  r->path_ = path;
  r->pick_ = std::move(pick);
  S().requests.push_back(r);
  return r;
}

void Resources::Update() {
  State& s = S();
  // A copy: loading may make more requests (they wait for the next frame).
  auto requests = s.requests;
  for (auto& r : requests) {
    if (r->stage_ == 0) {
      r->stage_ = 1;
      r->progress_ = 0.5f;
      continue;
    }
    r->asset_.SetObject(LoadPicked(r->path_, r->pick_, "asset of the asked kind"));
    r->progress_ = 1;
    r->done_ = true;
  }
  std::erase_if(s.requests, [](auto& r) { return r->done_; });
}

size_t Resources::UnloadUnused() {
  State& s = S();
  size_t freed = 0;
  // Freeing one thing may leave another unreferenced: go round until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
      if (IsReferenced(it->second.object.get())) {
        ++it;
        continue;
      }
      auto object = std::move(it->second.object);
      it = s.cache.erase(it);
      object.reset();
      ++freed;
      changed = true;
    }
  }
  if (freed) Log::Info("Resources: unloaded " + std::to_string(freed) + " unused");
  return freed;
}

void Resources::UnloadAll() {
  State& s = S();
  auto cache = std::move(s.cache);
  s.cache.clear();
  cache.clear();
  s.requests.clear();
  s.canonicalRoot.reset();
  s.folderInside.clear();
  s.searches.clear();
}

bool Resources::IsCached(const std::string& path) {
  for (auto& [key, e] : S().cache)
    if (e.path == path) return true;
  return false;
}

size_t Resources::CachedCount() { return S().cache.size(); }

std::string Resources::PathOf(const Object* o) {
  for (auto& [key, e] : S().cache)
    if (e.object.get() == o) return e.path;
  return {};
}

void Resources::RegisterLoader(AssetLoader loader) {
  S().searches.clear();  // searches go through the loaders in order
  auto& loaders = S().loaders;
  for (auto& l : loaders)
    if (l.kind == loader.kind) {
      l = std::move(loader);  // registering a room twice changes nothing
      return;
    }
  loaders.push_back(std::move(loader));
}

}  // namespace engine
