#pragma once
// Content loaded by resource path, relative to the content root and without extension:
// "Prefabs/Plane" is content/Prefabs/Plane.json (an object template), "Language/英文" is
// content/Language/英文.txt (a text). Other rooms add loaders for their kinds (sprites, sounds,
// skeletons) with RegisterLoader.
//
// Paths never leave the content root: an absolute path or one with a ".." part is refused with
// a log line. A missing or broken file is logged and gives none; nothing throws.
//
// Loaded things are cached, one per file, and shared. Hold them in Ref<T> (fields, members,
// requests): UnloadUnused frees every cached thing that no Ref outside it points at (a copy of
// a template counts as a reference to it).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/scene/game_object.h"

namespace engine {

// How one kind of content is read from a file.
struct AssetLoader {
  std::string kind;                     // for log lines: "template", "text", "sprite"
  std::vector<std::string> extensions;  // tried in order; "" is the path as given
  // Builds the thing from the file; nullptr (after a log line) when it cannot.
  std::function<std::unique_ptr<Object>(const std::string& path, const std::filesystem::path& file)> load;
};

// What a load is after: the loaded thing itself if it fits, or (for a template and a
// component type) the first fitting component on the template's root.
using AssetPick = std::function<Object*(Object*)>;

template <class T>
Object* PickAs(Object* o) {
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
  }
  return nullptr;
}

// A load that finishes over later frames (Resources::Update steps it once a frame).
class ResourceRequest {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The loaded thing once done; none when it was missing or of another kind.
  Object* asset() const { return asset_.Get(); }
  template <class T>
  T* Get() const { return dynamic_cast<T*>(asset()); }
  const std::string& path() const { return path_; }

 private:
  friend class Resources;
  std::string path_;
  AssetPick pick_;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  Ref<Object> asset_;
};

class Resources {
 public:
  static void SetContentRoot(const std::filesystem::path& root);
  // The content root: GAME_CONTENT_DIR of the build unless set.
  static const std::filesystem::path& ContentRoot();
  // False (after a log line) for a path that is empty, absolute or has a ".." part.
  static bool IsSafePath(std::string_view path);
  // The file of a resource path plus extension under the content root, or nullopt when refused.
  static std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension = "");

  template <class T>
  static Ref<T> Load(const std::string& path) {
    return Ref<T>(static_cast<T*>(LoadPicked(path, &PickAs<T>, TypeLabel<T>())));
  }
  // The text of "<path>.txt", or nullopt (logged) when missing.
  static std::optional<std::string> LoadText(const std::string& path);
  // The thing at `path` that `pick` accepts; nullptr (logged) when there is none.
  static Object* LoadPicked(const std::string& path, const AssetPick& pick, std::string_view wanted);

  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsyncPicked(path, &PickAs<T>);
  }
  static std::shared_ptr<ResourceRequest> LoadAsyncPicked(const std::string& path, AssetPick pick);
  // Steps the pending requests: a request made in one frame finishes two steps later.
  static void Update();

  // Frees every cached thing that nothing references; returns how many were freed.
  static size_t UnloadUnused();
  // Frees the whole cache (shutdown and tests; every Ref to cached things reads none).
  static void UnloadAll();
  static bool IsCached(const std::string& path);
  static size_t CachedCount();
  // The resource path a cached thing was loaded from, or "".
  static std::string PathOf(const Object* o);

  // Loaders are tried in the order they were registered; templates and texts come built in.
  // A loader of a kind already known replaces it in its place.
  static void RegisterLoader(AssetLoader loader);

  // Reads a whole file; nullopt when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  // The same, shared, and not read again while the system's record of the file's last change
  // stays as it was (one that was fresh when read is not trusted); nullptr when it cannot be read.
  static std::shared_ptr<const std::string> ReadFileShared(const std::filesystem::path& file);

 private:
  template <class T>
  static std::string_view TypeLabel() {
    if constexpr (std::is_same_v<T, GameObject>) return "template";
    else if constexpr (std::is_same_v<T, TextAsset>) return "text";
    else if constexpr (requires { T::kTypeName; }) return T::kTypeName;
    else return "asset";
  }
};

}  // namespace engine
