#include "engine/core/json.h"
#include "engine/resources/template_loader.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/parse_once.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// Where a value came from, for log lines: "Prefabs/Block.json: 'Block/sp0' Spawner.m_GroupId".
// The text is put together only for a line that is written: a build reads thousands of values.
struct Where {
  const std::string& source;
  const std::string& path;                  // the object's path from the root
  const std::string* component = nullptr;  // its type name, for a component's values
  std::string text() const {
    std::string t = "'" + path + "'";
    if (component) t += " " + *component;
    return t;
  }
  void Error(const std::string& what) const { Log::Error(source + ": " + text() + ": " + what); }
};

// ---- plain values ----------------------------------------------------------------------

bool ReadNumber(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out);
}

bool ReadValue(const Json& j, int& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT_MAX)) return false;
      out = static_cast<int>(u);
      return true;
    }
    auto v = j.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  double d;
  if (!ReadNumber(j, d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
  out = static_cast<int>(d);
  return true;
}

// Beyond this a template's number is damage or a typo, never a value: a speed of 1e308 would be
// infinite as a float, and one of 1e30 moves nothing sensibly.
constexpr double kLargestFloat = 1e9;

bool ReadValue(const Json& j, float& out) {
  double d;
  if (!ReadNumber(j, d) || std::fabs(d) > kLargestFloat) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadValue(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ReadValue(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool ReadFloats(const Json& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadValue(j[i], out[i])) return false;
  return true;
}

bool ReadValue(const Json& j, Vector2& out) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadValue(const Json& j, Vector3& out) {
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 2, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    char digits[3] = {s[i + 1], s[i + 2], 0};
    char* end = nullptr;
    long v = std::strtol(digits, &end, 16);
    if (end != digits + 2) return false;
    c[i / 2] = static_cast<float>(v) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ReadValue(const Json& j, Color& out) {
  if (j.is_string()) return ReadHexColor(j.get<std::string>(), out);
  float c[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, c, 3, 4)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

template <class T>
bool ReadValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> values(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadValue(j[i], values[i])) return false;
  out = std::move(values);
  return true;
}

template <class T>
const char* Expected() {
  if constexpr (std::is_same_v<T, int>) return "an integer";
  else if constexpr (std::is_same_v<T, float>) return "a number from -1e9 to 1e9";
  else if constexpr (std::is_same_v<T, bool>) return "true or false";
  else if constexpr (std::is_same_v<T, std::string>) return "a string";
  else if constexpr (std::is_same_v<T, Vector2>) return "[x, y]";
  else if constexpr (std::is_same_v<T, Vector3>) return "[x, y, z]";
  else if constexpr (std::is_same_v<T, Color>) return "[r, g, b, a] or \"#rrggbb\"";
  else return "a list";
}

// Pass one: plain values. Reference fields are only noted (they are resolved once the whole
// tree exists).
class PlainFieldReader final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  PlainFieldReader(const Json& fields, const Where& where)
      : fields_(fields.get_ref<const Json::object_t&>()), where_(where) {
    if (fields_.size() > kInlineKeys) usedMore_.resize(fields_.size() - kInlineKeys);
  }

  void Field(const char* n, int& v) override { Read(n, v); }
  void Field(const char* n, float& v) override {
    // A radius is a size: a negative one turns hit tests inside out.
    if (const Json* it = Find(n); it && std::string_view(n).find("Radius") != std::string_view::npos &&
                                  it->is_number() && it->get<double>() < 0) {
      where_.Error(std::string("field ") + n + " wants a radius >= 0, got " + it->dump() + "; default kept");
      return;
    }
    Read(n, v);
  }
  void Field(const char* n, bool& v) override { Read(n, v); }
  void Field(const char* n, std::string& v) override { Read(n, v); }
  void Field(const char* n, Vector2& v) override { Read(n, v); }
  void Field(const char* n, Vector3& v) override { Read(n, v); }
  void Field(const char* n, Color& v) override { Read(n, v); }
  void Field(const char* n, std::vector<int>& v) override { Read(n, v); }
  void Field(const char* n, std::vector<float>& v) override { Read(n, v); }
  void Field(const char* n, std::vector<std::string>& v) override { Read(n, v); }
  void Field(const char* n, std::vector<Vector3>& v) override { Read(n, v); }
  void Field(const char* n, RefBase&) override { Find(n); }
  void Field(const char* n, RefList&) override { Find(n); }

  // Logs every value no field of the component took, in the order they are written.
  void ReportUnknown() const {
    for (size_t i = 0; i < fields_.size(); ++i) {
      const std::string& key = fields_.begin()[i].first;
      if (!Used(i) && key != "type" && key != "enabled") where_.Error("unknown field \"" + key + "\" ignored");
    }
  }

 private:
  // The value of a field, marked as taken, or nullptr when the template leaves it out.
  const Json* Find(const char* name) {
    for (size_t i = 0; i < fields_.size(); ++i)
      if (fields_.begin()[i].first == name) {
        if (i < kInlineKeys) used_ |= uint64_t{1} << i;
        else usedMore_[i - kInlineKeys] = true;
        return &fields_.begin()[i].second;
      }
    return nullptr;
  }
  template <class T>
  void Read(const char* name, T& value) {
    const Json* it = Find(name);
    if (!it) return;
    T read = value;
    if (ReadValue(*it, read)) value = std::move(read);
    else where_.Error(std::string("field ") + name + " wants " + Expected<T>() + ", got " + it->dump() + "; default kept");
  }
  bool Used(size_t i) const { return i < kInlineKeys ? (used_ >> i) & 1 : usedMore_[i - kInlineKeys]; }

  // Which values a field took: a component rarely has more than a few.
  static constexpr size_t kInlineKeys = 64;
  const Json::object_t& fields_;
  const Where& where_;
  uint64_t used_ = 0;
  std::vector<bool> usedMore_;
};

// Pass two: references, inside the tree by path or to other content by resource path.
using FindObject = std::function<GameObject*(const std::string& path)>;

Object* FirstFitting(const RefBase& ref, GameObject* go, std::string_view typeName = {}) {
  if (typeName.empty() && ref.Accepts(go)) return go;
  for (auto& c : go->components())
    if (c->IsAlive() && (typeName.empty() || typeName == c->TypeName()) && ref.Accepts(c.get())) return c.get();
  return nullptr;
}

class RefFieldReader final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  RefFieldReader(const Json& fields, const Where& where, const FindObject& find)
      : fields_(fields), where_(where), find_(find) {}

  void Field(const char* name, RefBase& ref) override {
    auto it = fields_.find(name);
    if (it != fields_.end()) Resolve(*it, ref, {name, -1});
  }
  void Field(const char* name, RefList& list) override {
    auto it = fields_.find(name);
    if (it == fields_.end()) return;
    if (!it->is_array()) {
      where_.Error(std::string("field ") + name + " wants a list of references, got " + it->dump());
      return;
    }
    list.Resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) Resolve((*it)[i], list.At(i), {name, static_cast<long>(i)});
  }

 private:
  // A field's name for log lines; an element of a list has its index.
  struct Name {
    const char* field;
    long index;
    operator std::string() const {
      std::string n = field;
      if (index >= 0) n.append("[").append(std::to_string(index)).append("]");
      return n;
    }
  };
  void Resolve(const Json& j, RefBase& ref, const Name& nameOf) {
    ref.Reset();
    if (j.is_null()) return;
    if (j.is_string()) {
      AssetPick pick = [&ref](Object* o) -> Object* {
        auto* go = dynamic_cast<GameObject*>(o);
        return go ? FirstFitting(ref, go) : (ref.Accepts(o) ? o : nullptr);
      };
      Object* o = Resources::LoadPicked(j.get_ref<const std::string&>(), pick, "thing that fits the field");
      if (o) ref.SetObject(o);
      else where_.Error("field " + std::string(nameOf) + ": nothing fitting loaded from " + j.dump() + "; left empty");
      return;
    }
    auto path = j.is_object() ? j.find("ref") : j.end();
    if (path == j.end() || !path->is_string()) {
      where_.Error("field " + std::string(nameOf) + " wants null, a resource path or {\"ref\": path}, got " + j.dump());
      return;
    }
    GameObject* go = find_(path->get_ref<const std::string&>());
    if (!go) {
      where_.Error("field " + std::string(nameOf) + ": no object at " + path->dump() + "; left empty");
      return;
    }
    std::string_view type;
    if (auto c = j.find("component"); c != j.end() && c->is_string()) type = c->get_ref<const std::string&>();
    if (!ref.SetObject(FirstFitting(ref, go, type)))
      where_.Error("field " + std::string(nameOf) + ": '" + go->name + "' has no " +
                   (type.empty() ? std::string("part that fits the field") : std::string(type)) + "; left empty");
  }
  const Json& fields_;
  const Where& where_;
  const FindObject& find_;
};

// ---- objects ---------------------------------------------------------------------------

// The keys of an object entry, by place in kObjectKeys.
enum ObjectKey { kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents, kChildren, kObjectKeyCount };
constexpr std::string_view kObjectKeys[kObjectKeyCount] = {"name",  "tag",      "layer",      "active",  "position",
                                                           "rotation", "scale", "components", "children"};

// The place of `key` in kObjectKeys, or -1.
int ObjectKeyIndex(std::string_view key) {
  for (int i = 0; i < kObjectKeyCount; ++i)
    if (key == kObjectKeys[i]) return i;
  return -1;
}

std::shared_ptr<const Json> ParseJsonFile(const std::string& path, const std::string& source);

std::shared_ptr<const Json> ParseJsonOnce(const std::shared_ptr<const std::string>& text, const std::string& source) {
  return ParseOnce<Json>(source, text, [&source](const std::string& t) -> std::shared_ptr<const Json> {
    auto json = ParseJson(t, source);
    return json ? std::make_shared<const Json>(std::move(*json)) : nullptr;
  });
}

// An entry {"include": "Scenes/Parts/Shop", ...} stands for the object tree of that file, so a big
// scene can be kept as one file per screen; the entry's other keys (name, position, active, ...)
// replace the included ones. A missing or malformed file, or an include cycle, leaves an empty
// object with a log line.
// The depth counts every include on the way from the file being loaded down to the entry, through
// children as well as through an included file's own root.
constexpr int kMaxIncludeDepth = 8;

// An object entry seen through its includes: a key's value comes from the first layer that has
// it (the entry, then the file it includes, then the file that one includes...). The layers are
// read where they lie, in parsed files the builder keeps, so nothing is copied.
struct ObjectEntry {
  const Json* layers[kMaxIncludeDepth + 1];
  int count = 0;
  const Json* values[kObjectKeyCount] = {};  // each key's value from the first layer that has it
  bool unknownKeys = false;                  // a layer has a key that is none of them

  void Add(const Json& layer) {
    layers[count++] = &layer;
    for (auto& [key, value] : layer.get_ref<const Json::object_t&>()) {
      const int k = ObjectKeyIndex(key);
      if (k >= 0) {
        if (!values[k]) values[k] = &value;
      } else if (key != "include") {
        unknownKeys = true;
      }
    }
  }
  const Json* Find(ObjectKey key) const { return values[key]; }
  // Whether a layer under `layer` (one it includes) has the key.
  bool InnerHas(int layer, const std::string& key) const {
    for (int i = layer + 1; i < count; ++i)
      if (layers[i]->contains(key)) return true;
    return false;
  }
};

// Adds `j` and the files it includes to `entry`; the files are kept in `keep`.
void ExpandInclude(const Json& j, const std::string& source, int& depth, ObjectEntry& entry,
                   std::vector<std::shared_ptr<const Json>>& keep) {
  entry.Add(j);
  auto inc = j.find("include");
  if (inc == j.end()) return;
  if (!inc->is_string()) {
    Log::Error(source + ": \"include\" wants a content path, got " + inc->dump());
  } else if (depth >= kMaxIncludeDepth) {
    Log::Error(source + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " at " + inc->dump() + " (a cycle?); left empty");
  } else {
    const std::string& path = inc->get_ref<const std::string&>();
    auto doc = ParseJsonFile(path, source);
    ++depth;
    if (doc && doc->is_object()) {
      keep.push_back(doc);
      ExpandInclude(*doc, path + ".json", depth, entry, keep);
    } else if (doc) {
      Log::Error(path + ".json: an included file is one object; left empty");
    }
  }
}

// Builds object trees (templates, or objects of a scene) and resolves their references last.
class TreeBuilder {
 public:
  TreeBuilder(std::string source, Scene* scene) : source_(std::move(source)), scene_(scene) {}

  // `includeRoot`: the object of the innermost include this entry comes from (none outside one);
  // `includeDepth`: how many includes lead to it.
  GameObject* Build(const Json& json, GameObject* parent, const std::string& parentPath, GameObject* includeRoot = nullptr,
                    int includeDepth = 0) {
    // Component fields are read again when references resolve, so the included files stay kept.
    const bool included = json.contains("include");
    ObjectEntry j;
    ExpandInclude(json, source_, includeDepth, j, kept_);
    std::string name = "GameObject";
    if (const Json* n = j.Find(kName); n && !ReadValue(*n, name)) Where{source_, parentPath}.Error("\"name\" wants a string");
    const std::string& path = paths_.emplace_back(parentPath.empty() ? name : parentPath + "/" + name);
    Where where{source_, path};
    GameObject* go = Create(name, parent);
    if (included) includeRoot = go;
    // In the order the keys stand once the entry is laid over its files: a file's own keys
    // first, then the ones the entry adds.
    if (j.unknownKeys)
      for (int layer = j.count - 1; layer >= 0; --layer)
        for (auto& [key, value] : j.layers[layer]->get_ref<const Json::object_t&>())
          if (key != "include" && ObjectKeyIndex(key) < 0 && !j.InnerHas(layer, key))
            where.Error("unknown key \"" + key + "\" ignored");
    ReadObjectValues(j, *go, where);
    if (const Json* cs = j.Find(kComponents)) BuildComponents(*cs, *go, path, includeRoot);
    if (const Json* kids = j.Find(kChildren)) {
      if (!kids->is_array()) where.Error("\"children\" wants a list of objects");
      else
        for (const Json& k : *kids) {
          if (k.is_object()) Build(k, go, path, includeRoot, includeDepth);
          else where.Error("a child must be an object, got " + k.dump());
        }
    }
    return go;
  }

  // A reference inside an included file is first looked up from that file's root (so a template
  // included into a scene keeps its own references), then as usual.
  void ResolveReferences(const FindObject& find) {
    for (auto& p : pending_) {
      Where where{source_, *p.path, p.type};
      GameObject* root = p.includeRoot;
      FindObject scoped = [&find, root](const std::string& path) -> GameObject* {
        if (!root) return find(path);
        if (path.empty() || path == ".") return root;
        if (Transform* t = root->transform().Find(path)) return t->gameObject();
        return find(path);
      };
      RefFieldReader reader(*p.json, where, scoped);
      p.component->VisitFields(reader);
    }
    pending_.clear();
  }

  std::unique_ptr<GameObject> ReleaseTemplate() { return std::move(templateRoot_); }

 private:
  GameObject* Create(const std::string& name, GameObject* parent) {
    if (scene_) return scene_->CreateObject(name, parent);
    if (parent) return GameObject::CreateTemplateChild(*parent, name);
    templateRoot_ = GameObject::CreateTemplate(name);
    return templateRoot_.get();
  }

  void ReadObjectValues(const ObjectEntry& j, GameObject& go, const Where& where) {
    auto bad = [&](const char* key, const Json& value, const char* wants) {
      where.Error(std::string("\"") + key + "\" wants " + wants + ", got " + value.dump() + "; default kept");
    };
    if (const Json* t = j.Find(kTag); t && !ReadValue(*t, go.tag)) bad("tag", *t, "a string");
    if (const Json* l = j.Find(kLayer)) {
      int layer = -1;
      if (l->is_string()) layer = Layers::Register(l->get_ref<const std::string&>());
      else if (ReadValue(*l, layer) && (layer < 0 || layer >= Layers::kCount)) layer = -1;
      if (layer >= 0) go.layer = layer;
      else bad("layer", *l, "a layer name or a number from 0 to 31");
    }
    bool active = true;
    if (const Json* a = j.Find(kActive)) {
      if (ReadValue(*a, active)) go.SetActive(active);
      else bad("active", *a, "true or false");
    }
    Vector3 v;
    if (const Json* p = j.Find(kPosition)) {
      if (ReadValue(*p, v)) go.transform().setLocalPosition(v);
      else bad("position", *p, "[x, y, z]");
    }
    if (const Json* r = j.Find(kRotation)) {
      float z = 0;
      if (ReadValue(*r, z)) go.transform().setLocalEulerAngles({0, 0, z});
      else if (ReadValue(*r, v)) go.transform().setLocalEulerAngles(v);
      else bad("rotation", *r, "a z angle or [x, y, z] in degrees");
    }
    if (const Json* sc = j.Find(kScale)) {
      float k = 1;
      if (ReadValue(*sc, k)) go.transform().setLocalScale({k, k, k});
      else if (ReadValue(*sc, v)) go.transform().setLocalScale(v);
      else bad("scale", *sc, "a number or [x, y, z]");
    }
  }

  void BuildComponents(const Json& cs, GameObject& go, const std::string& path, GameObject* includeRoot) {
    if (cs.is_array()) {
      for (const Json& c : cs) {
        auto type = c.is_object() ? c.find("type") : c.end();
        if (type == c.end() || !type->is_string()) {
          Where{source_, path}.Error("a component needs a \"type\" name, got " + c.dump());
          continue;
        }
        BuildComponent(type->get_ref<const std::string&>(), c, go, path, includeRoot);
      }
    } else if (cs.is_object()) {
      for (auto& [type, c] : cs.get_ref<const Json::object_t&>()) BuildComponent(type, c, go, path, includeRoot);
    } else {
      Where{source_, path}.Error("\"components\" wants a list of components");
    }
  }

  // `type` and `path` stay where they are until references are resolved (in a kept file, and in
  // paths_).
  void BuildComponent(const std::string& type, const Json& fields, GameObject& go, const std::string& path,
                      GameObject* includeRoot) {
    Where where{source_, path, &type};
    if (!fields.is_object()) {
      where.Error("component values must be an object, got " + fields.dump());
      return;
    }
    auto component = ComponentRegistry::Create(type);
    if (!component) {
      where.Error("unknown component type; skipped");
      return;
    }
    PlainFieldReader reader(fields, where);
    component->VisitFields(reader);
    reader.ReportUnknown();
    if (auto e = fields.find("enabled"); e != fields.end()) {
      bool enabled = true;
      if (ReadValue(*e, enabled)) component->setEnabled(enabled);
      else where.Error("\"enabled\" wants true or false");
    }
    Component* c = go.AddComponent(std::move(component));
    pending_.push_back({c, &fields, &path, &type, includeRoot});
  }

  struct Pending {
    Component* component;
    const Json* json;
    const std::string* path;
    const std::string* type;
    GameObject* includeRoot;
  };
  std::string source_;
  Scene* scene_;
  std::unique_ptr<GameObject> templateRoot_;
  std::vector<Pending> pending_;
  std::deque<std::string> paths_;                   // every object's path, for log lines
  std::vector<std::shared_ptr<const Json>> kept_;  // the included files the entries lie in
};

std::string SceneFile(const std::string& name) { return "Scenes/" + name; }

const Json* SceneObjectList(const Json& json) {
  if (json.is_array()) return &json;
  if (json.is_object())
    if (auto it = json.find("objects"); it != json.end() && it->is_array()) return &*it;
  return nullptr;
}

// content/Scenes/<name>.json in three steps: read, build, resolve references.
class ContentSceneJob final : public SceneLoadJob {
 public:
  explicit ContentSceneJob(std::string name) : name_(std::move(name)), source_(SceneFile(name_) + ".json") {}

  float Advance(Scene& scene) override {
    switch (step_++) {
      case 0: {
        auto file = Resources::FileOf(SceneFile(name_), ".json");
        auto text = file ? Resources::ReadFileShared(*file) : nullptr;
        if (!text) Log::Error("Scenes: cannot read " + source_ + "; the scene starts empty");
        else doc_ = ParseJsonOnce(text, source_);
        if (doc_ && !SceneObjectList(*doc_)) {
          Log::Error(source_ + ": a scene is a list of root objects; the scene starts empty");
          doc_.reset();
        }
        if (!doc_) step_ = 3;
        return doc_ ? 1 / 3.0f : 1;
      }
      case 1:
        builder_ = std::make_unique<TreeBuilder>(source_, &scene);
        for (const Json& o : *SceneObjectList(*doc_)) {
          if (o.is_object()) builder_->Build(o, nullptr, "");
          else Log::Error(source_ + ": a root object must be an object, got " + o.dump());
        }
        return 2 / 3.0f;
      case 2:
        builder_->ResolveReferences([&scene](const std::string& p) { return scene.Find(p); });
        return 1;
      default:
        return 1;
    }
  }

 private:
  std::string name_, source_;
  int step_ = 0;
  std::shared_ptr<const Json> doc_;
  std::unique_ptr<TreeBuilder> builder_;
};

class ContentScenes final : public SceneSource {
 public:
  bool Has(const std::string& name) const override {
    auto file = Resources::FileOf(SceneFile(name), ".json");
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
  }
  std::unique_ptr<SceneLoadJob> Begin(const std::string& name) override { return std::make_unique<ContentSceneJob>(name); }
};

}  // namespace

std::optional<Json> ParseJson(const std::string& text, const std::string& source) {
  std::string error;
  auto json = ParseJsonText(text, error);
  if (!json) Log::Error(source + ": " + error + "; refused");
  return json;
}

namespace {
std::shared_ptr<const Json> ParseJsonFile(const std::string& path, const std::string& source) {
  auto file = Resources::FileOf(path, ".json");
  auto text = file ? Resources::ReadFileShared(*file) : nullptr;
  if (!text) {
    Log::Error(source + ": cannot read the included " + path + ".json; left empty");
    return nullptr;
  }
  return ParseJsonOnce(text, path + ".json");
}
}  // namespace

std::unique_ptr<GameObject> BuildTemplate(const Json& json, const std::string& source) {
  if (!json.is_object()) {
    Log::Error(source + ": a template is one object, got " + std::string(json.type_name()));
    return nullptr;
  }
  TreeBuilder builder(source, nullptr);
  GameObject* root = builder.Build(json, nullptr, "");
  builder.ResolveReferences([root](const std::string& p) -> GameObject* {
    if (p.empty() || p == ".") return root;
    Transform* t = root->transform().Find(p);
    return t ? t->gameObject() : nullptr;
  });
  return builder.ReleaseTemplate();
}

bool BuildSceneObjects(const Json& json, Scene& scene, const std::string& source) {
  const Json* list = SceneObjectList(json);
  if (!list) {
    Log::Error(source + ": a scene is a list of root objects");
    return false;
  }
  TreeBuilder builder(source, &scene);
  for (const Json& o : *list)
    if (o.is_object()) builder.Build(o, nullptr, "");
  builder.ResolveReferences([&scene](const std::string& p) { return scene.Find(p); });
  return true;
}

std::unique_ptr<Object> LoadTemplateFile(const std::string& path, const std::filesystem::path& file) {
  std::string source = path + ".json";
  auto text = Resources::ReadFileShared(file);
  if (!text) {
    Log::Error("Resources: cannot read " + source);
    return nullptr;
  }
  auto json = ParseJsonOnce(text, source);
  if (!json) return nullptr;
  return BuildTemplate(*json, source);
}

void InstallContentScenes() { SceneManager::SetSource(std::make_shared<ContentScenes>()); }

}  // namespace engine
