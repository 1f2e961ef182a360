/*
 * Turns the JSON text of a skeleton into the data that skeletons and animation states share.
 * LoadFile reads and parses the file, then FromJson builds the sections in dependency order: bones
 * first, since draw order, skins and timelines refer to them by index, and events before the
 * animations that point at them. A bad entry is logged or falls back to a default and the rest
 * still loads; only an unreadable file, a root that is not an object or a lack of usable bones
 * gives nullptr. Setup bounds are measured last, from the finished bones.
 */
#include "engine/core/json.h"
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/parse_once.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Reports every problem of one file with its name.
struct Reader {
  std::string file;
  void Error(const std::string& what) const { Log::Error("Skeleton " + file + ": " + what); }
};

// A missing key and a value of the wrong type both give the fallback, and neither is logged.
float Number(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts "#RRGGBB", "#RRGGBBAA" or a list of three or four numbers; alpha is 1 when left out.
// `out` is written only on success, so a bad colour leaves the shape's earlier one in place.
bool ParseColor(const Json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Runs three times for 7 characters and four times for 9. "#FF8000" gives 255/255 = 1, 128/255
    // = about 0.5 and 0, with alpha still at 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    // List values are taken as they are, without dividing by 255 or clamping, so full red is [1,
    // 0, 0] and not [255, 0, 0].
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

// Fills `shape` from `j`; fields left out keep their value, so skins can change only a colour.
void ReadShape(const Json& j, BoneShape& shape, const Reader& r, const std::string& where) {
  if (!j.is_object()) {
    r.Error(where + ": a shape must be an object");
    return;
  }
  // An unknown type is logged and the shape keeps the type it came in with.
  if (auto t = j.find("type"); t != j.end()) {
    const std::string type = t->is_string() ? t->get<std::string>() : "";
    if (type == "rect") shape.type = ShapeType::Rect;
    else if (type == "ellipse") shape.type = ShapeType::Ellipse;
    else if (type == "polygon") shape.type = ShapeType::Polygon;
    else r.Error(where + ": unknown shape type '" + type + "'");
  }
  if (auto b = j.find("box"); b != j.end()) {
    if (b->is_array() && b->size() == 4 && std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }))
      shape.box = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    else
      r.Error(where + ": box must be [x, y, w, h]");
  }
  if (auto p = j.find("points"); p != j.end()) {
    // Points are replaced as a whole, never merged with the earlier ones. A malformed point is
    // dropped by itself, which can leave too few for a polygon.
    shape.points.clear();
    for (const Json& pt : p->is_array() ? *p : Json::array()) {
      if (pt.is_array() && pt.size() == 2 && pt[0].is_number() && pt[1].is_number())
        shape.points.push_back({pt[0].get<float>(), pt[1].get<float>()});
      else
        r.Error(where + ": a point must be [x, y]");
    }
  }
  if (auto c = j.find("color"); c != j.end() && !ParseColor(*c, shape.color))
    r.Error(where + ": bad colour " + c->dump());
  if (auto v = j.find("visible"); v != j.end() && v->is_boolean()) shape.visible = v->get<bool>();
  // Checked after all fields are merged, so a skin may say only "polygon" if the bone already has
  // three points. The setup bounds in FromJson take the first point of a polygon without looking,
  // and rely on this fallback to None.
  if (shape.type == ShapeType::Polygon && shape.points.size() < 3) {
    r.Error(where + ": a polygon needs three points");
    shape.type = ShapeType::None;
  }
}

// `values` is the count of numbers after the time: 1 for rotate, 2 for translate and scale. A
// malformed key is logged and skipped, and the others still make a timeline.
std::vector<Keyframe> ReadKeys(const Json& j, size_t values, const Reader& r, const std::string& where) {
  std::vector<Keyframe> keys;
  if (!j.is_array()) {
    r.Error(where + ": keyframes must be a list");
    return keys;
  }
  for (const Json& k : j) {
    bool ok = k.is_array() && k.size() == values + 1 &&
              std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) {
      r.Error(where + ": a keyframe must be [time" + (values == 1 ? ", value]" : ", x, y]"));
      continue;
    }
    Keyframe key;
    key.time = std::max(0.0f, k[0].get<float>());
    key.a = k[1].get<float>();
    key.b = values > 1 ? k[2].get<float>() : 0;
    keys.push_back(key);
  }
  // Sampling does a binary search and needs ascending times. The stable sort keeps keys of equal
  // time in file order, so two keys at 0.5 with values 0 and 10, in the middle of a timeline, make
  // a jump from 0 to 10.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return keys;
}

}  // namespace

// The result is also the bone's position in the list, or -1 if no bone has the name. FromJson
// calls this while the list is still growing, so it finds only bones accepted so far.
int SkeletonData::FindBoneIndex(const std::string& name) const {
  for (const BoneData& b : bones_)
    if (b.name == name) return b.index;
  return -1;
}

// Animations are held by pointer, so the address returned does not move when the list grows. Track
// entries keep it raw, which makes it valid only as long as this data lives.
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations_)
    if (a->name == name) return a.get();
  return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
  for (const auto& e : events_)
    if (e->name == name) return e.get();
  return nullptr;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (const Skin& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file) {
  const std::shared_ptr<const std::string> text = Resources::ReadFileShared(file);
  if (!text) {
    Log::Error("Skeleton: no file " + file.string());
    return nullptr;
  }
  std::string error;
  const std::shared_ptr<const Json> json =
      ParseOnce<Json>(file.string(), text, [&error](const std::string& t) -> std::shared_ptr<const Json> {
        std::optional<Json> parsed = ParseJsonText(t, error, kMaxContentNesting, false);
        return parsed ? std::make_shared<const Json>(std::move(*parsed)) : nullptr;
      });
  if (!json || !json->is_object()) {
    Log::Error("Skeleton " + file.string() + ": " + (json ? std::string("not a JSON object") : error));
    return nullptr;
  }
  std::string name = file.stem().string();
  // The stem drops only the last extension, so "Soldier.skeleton.json" is still "Soldier.skeleton"
  // here; cutting at the first dot leaves "Soldier".
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);  // "Soldier.skeleton"
  return FromJson(*json, name);
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& json, const std::string& name) {
  Reader r{name};
  auto data = std::shared_ptr<SkeletonData>(new SkeletonData());
  data->name_ = name;
  if (!json.is_object()) {
    r.Error("not a JSON object");
    return nullptr;
  }

  // Bones: a parent must come before its children, so the list is already in update order.
  const Json& bones = json.contains("bones") && json["bones"].is_array() ? json["bones"] : Json::array();
  // Dropping a bone also drops those below it: if "arm" is refused, a "hand" naming it as parent
  // finds no such bone and is refused too.
  for (const Json& b : bones) {
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
      r.Error("a bone needs a name");
      continue;
    }
    BoneData bone;
    bone.name = b["name"].get<std::string>();
    // Timelines, skins and the draw order name bones, so a name must lead to one bone; the first
    // keeps it.
    if (data->FindBoneIndex(bone.name) >= 0) {
      r.Error("bone '" + bone.name + "' appears twice");
      continue;
    }
    if (auto p = b.find("parent"); p != b.end() && p->is_string()) {
      bone.parent = data->FindBoneIndex(p->get<std::string>());
      if (bone.parent < 0) {
        r.Error("bone '" + bone.name + "': parent '" + p->get<std::string>() + "' must be listed before it");
        continue;
      }
    }
    bone.x = Number(b, "x", 0);
    bone.y = Number(b, "y", 0);
    bone.rotation = Number(b, "rotation", 0);
    bone.scaleX = Number(b, "scaleX", 1);
    bone.scaleY = Number(b, "scaleY", 1);
    bone.length = Number(b, "length", 0);
    if (auto s = b.find("shape"); s != b.end()) ReadShape(*s, bone.shape, r, "bone '" + bone.name + "'");
    // Taken from the list size just before the push, so refused bones leave no gaps and index and
    // position agree. Skeleton uses the index directly for its bones and shapes.
    bone.index = static_cast<int>(data->bones_.size());
    data->bones_.push_back(std::move(bone));
  }
  if (data->bones_.empty()) {
    r.Error("no bones");
    return nullptr;
  }

  // Draw order: the listed bones first, in order; any bone left out follows in bone order.
  std::unordered_set<int> placed;
  if (auto d = json.find("drawOrder"); d != json.end() && d->is_array()) {
    for (const Json& n : *d) {
      int i = n.is_string() ? data->FindBoneIndex(n.get<std::string>()) : -1;
      if (i < 0) {
        r.Error("drawOrder names an unknown bone " + n.dump());
        continue;
      }
      if (placed.insert(i).second) data->drawOrder_.push_back(i);
    }
  }
  for (const BoneData& b : data->bones_)
    if (!placed.count(b.index)) data->drawOrder_.push_back(b.index);

  // Events: a map of definitions, or a plain list of names.
  if (auto e = json.find("events"); e != json.end()) {
    // The first definition of a name wins. Each event is allocated on its own because timed events
    // keep pointers to it, which must survive growth of the list.
    auto add = [&](const std::string& n, const Json* def) {
      if (data->FindEvent(n)) return;
      auto ev = std::make_unique<EventData>();
      ev->name = n;
      if (def && def->is_object()) {
        // Only a whole number is taken: 2.5 is ignored and the default stays.
        if (auto i = def->find("int"); i != def->end() && i->is_number_integer()) ev->intValue = i->get<int>();
        ev->floatValue = Number(*def, "float", 0);
        if (auto s = def->find("string"); s != def->end() && s->is_string()) ev->stringValue = s->get<std::string>();
      }
      data->events_.push_back(std::move(ev));
    };
    if (e->is_object())
      for (auto it = e->begin(); it != e->end(); ++it) add(it.key(), &it.value());
    else if (e->is_array())
      for (const Json& n : *e)
        if (n.is_string()) add(n.get<std::string>(), nullptr);
  }

  if (auto s = json.find("skins"); s != json.end() && s->is_object()) {
    for (auto it = s->begin(); it != s->end(); ++it) {
      Skin skin;
      skin.name = it.key();
      if (!it->is_object()) {
        r.Error("skin '" + skin.name + "' must be an object");
        continue;
      }
      for (auto b = it->begin(); b != it->end(); ++b) {
        int bone = data->FindBoneIndex(b.key());
        if (bone < 0) {
          r.Error("skin '" + skin.name + "' names an unknown bone '" + b.key() + "'");
          continue;
        }
        // Starts from a copy of the bone's own shape, so a skin that gives only a colour keeps the
        // box, points and type. Bones the skin leaves out get no entry and show their own shape.
        BoneShape shape = data->bones_[bone].shape;
        ReadShape(b.value(), shape, r, "skin '" + skin.name + "', bone '" + b.key() + "'");
        skin.shapes.emplace_back(bone, std::move(shape));
      }
      data->skins_.push_back(std::move(skin));
    }
  }

  if (auto a = json.find("animations"); a != json.end() && a->is_object()) {
    for (auto it = a->begin(); it != a->end(); ++it) {
      const Json& aj = it.value();
      const std::string where = "animation '" + it.key() + "'";
      if (!aj.is_object()) {
        r.Error(where + " must be an object");
        continue;
      }
      auto anim = std::make_unique<Animation>();
      anim->name = it.key();
      // Never negative, which the clamp of event times below needs for a valid range.
      anim->duration = std::max(0.0f, Number(aj, "duration", 0));
      if (auto l = aj.find("loop"); l != aj.end() && l->is_boolean()) anim->loop = l->get<bool>();
      for (const Json& ej : aj.contains("events") && aj["events"].is_array() ? aj["events"] : Json::array()) {
        const std::string en = ej.is_object() && ej.contains("name") && ej["name"].is_string() ? ej["name"].get<std::string>() : "";
        const EventData* def = data->FindEvent(en);
        if (!def) {
          r.Error(where + ": unknown event '" + en + "'");
          continue;
        }
        // An event past the end is moved onto it: time 1.5 in an animation of 1.2 seconds becomes
        // 1.2.
        anim->events.push_back({def, std::clamp(Number(ej, "time", 0), 0.0f, anim->duration)});
      }
      // Playback queues events in list order, so they must be sorted by time; events at the same
      // moment keep their file order.
      std::stable_sort(anim->events.begin(), anim->events.end(),
                       [](const TimedEvent& x, const TimedEvent& y) { return x.time < y.time; });
      if (auto bj = aj.find("bones"); bj != aj.end() && bj->is_object()) {
        for (auto b = bj->begin(); b != bj->end(); ++b) {
          BoneTimeline tl;
          // The name is resolved to an index once, here, so applying a pose needs no search by
          // name.
          tl.bone = data->FindBoneIndex(b.key());
          if (tl.bone < 0 || !b->is_object()) {
            r.Error(where + ": unknown bone '" + b.key() + "'");
            continue;
          }
          const std::string bw = where + ", bone '" + b.key() + "'";
          if (b->contains("rotate")) tl.rotate = ReadKeys((*b)["rotate"], 1, r, bw + " rotate");
          if (b->contains("translate")) tl.translate = ReadKeys((*b)["translate"], 2, r, bw + " translate");
          if (b->contains("scale")) tl.scale = ReadKeys((*b)["scale"], 2, r, bw + " scale");
          anim->timelines.push_back(std::move(tl));
        }
      }
      if (data->FindAnimation(anim->name)) continue;
      data->animations_.push_back(std::move(anim));
    }
  }

  // Setup bounds: every bone's shape in the setup pose.
  std::vector<Affine2> world(data->bones_.size());
  bool any = false;
  Vector2 lo{}, hi{};
  for (const BoneData& b : data->bones_) {
    Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    world[b.index] = b.parent >= 0 ? world[b.parent] * local : local;
    Rect box = b.shape.box;
    // A polygon is measured by its points and its box is ignored.
    if (b.shape.type == ShapeType::Polygon) {
      Vector2 pmin = b.shape.points.front(), pmax = pmin;
      for (Vector2 p : b.shape.points) {
        pmin = {std::min(pmin.x, p.x), std::min(pmin.y, p.y)};
        pmax = {std::max(pmax.x, p.x), std::max(pmax.y, p.y)};
      }
      box = Rect::FromMinMax(pmin, pmax);
    }
    Rect wb = b.shape.type == ShapeType::None ? Rect{0, 0, 0, 0} : world[b.index].Bounds(box);
    // A bone without a shape still counts, as a zero-size rectangle at its origin. A shape marked
    // invisible counts in full.
    if (b.shape.type == ShapeType::None) {
      Vector2 o = world[b.index].Apply({0, 0});
      wb = {o.x, o.y, 0, 0};
    }
    // The first bone sets both corners outright. Merging it with the zero start values would pull
    // (0, 0) into the bounds of a figure lying wholly between (2, 3) and (4, 5).
    lo = any ? Vector2{std::min(lo.x, wb.x), std::min(lo.y, wb.y)} : wb.min();
    hi = any ? Vector2{std::max(hi.x, wb.xMax()), std::max(hi.y, wb.yMax())} : wb.max();
    any = true;
  }
  data->setupBounds_ = Rect::FromMinMax(lo, hi);
  return data;
}

}  // namespace engine
