#pragma once
// A figure's skeleton as authored in content: bones in a hierarchy, each with a setup pose and a
// simple drawable shape; skins that recolour or replace shapes; named events; and named
// animations with a duration, a looping hint, events at given times and optional keyframes of
// bone rotation, position and scale (offsets from the setup pose, interpolated linearly).
//
// File format (JSON):
//   { "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "x": 0, "y": 20, "rotation": 90, "length": 24,
//                  "shape": { "type": "rect", "box": [0, -6, 24, 12], "color": "#4a7a3a" } } ],
//     "drawOrder": ["armBack", "body", ...],                (optional; default: bone order)
//     "skins": { "red": { "body": { "color": "#aa3333" }, "hat": { "visible": false } } },
//     "events": { "hit": { "int": 0, "float": 0, "string": "" } },   (or a list of names)
//     "animations": { "attack": { "duration": 0.6, "loop": false,
//                                 "events": [ { "name": "hit", "time": 0.3 } ],
//                                 "bones": { "arm": { "rotate": [[0, 0], [0.3, -80], [0.6, 0]],
//                                                     "translate": [[0, 0, 0], [0.3, 4, 0]],
//                                                     "scale": [[0, 1, 1]] } } } } }
// A shape is a "rect" or "ellipse" over "box" [x, y, w, h], or a "polygon" of "points"
// [[x, y], ...], in the bone's own space (x along the bone). Colours are "#rrggbb", "#rrggbbaa"
// or [r, g, b(, a)] in 0..1.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/resources/asset.h"

namespace engine {

enum class ShapeType : uint8_t { None, Rect, Ellipse, Polygon };

struct BoneShape {
  ShapeType type = ShapeType::None;
  Rect box;                     // Rect and Ellipse
  std::vector<Vector2> points;  // Polygon
  Color color = Color::White();
  bool visible = true;
  bool Drawable() const { return visible && type != ShapeType::None; }
};

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
  BoneShape shape;
};

// An event definition. Handles compare by identity: FindEvent gives the same pointer each time.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Keyframe {
  float time = 0;
  float a = 0, b = 0;  // rotate: angle; translate: x, y; scale: x, y
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe> rotate, translate, scale;
};

struct TimedEvent {
  const EventData* data = nullptr;
  float time = 0;
};

struct Animation {
  std::string name;
  float duration = 0;
  bool loop = false;  // the authored hint; callers choose when they play it
  std::vector<TimedEvent> events;  // sorted by time
  std::vector<BoneTimeline> timelines;
};

struct Skin {
  std::string name;
  // One override per bone that the skin changes (index into bones).
  std::vector<std::pair<int, BoneShape>> shapes;
};

// Immutable once built and shared by every figure that shows it, so a figure stays sound even
// when the asset it came from is unloaded.
class SkeletonData {
 public:
  // Reads a skeleton file; nullptr (with a log line) when it is missing or malformed.
  static std::shared_ptr<SkeletonData> LoadFile(const std::filesystem::path& file);
  // Builds from parsed JSON; problems in single entries are logged and the entry skipped.
  static std::shared_ptr<SkeletonData> FromJson(const Json& json, const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }
  const std::vector<std::unique_ptr<Animation>>& animations() const { return animations_; }
  const std::vector<Skin>& skins() const { return skins_; }

  int FindBoneIndex(const std::string& name) const;
  const Animation* FindAnimation(const std::string& name) const;
  const EventData* FindEvent(const std::string& name) const;
  const Skin* FindSkin(const std::string& name) const;
  // The setup pose's bounds in skeleton space (for culling).
  const Rect& setupBounds() const { return setupBounds_; }

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<int> drawOrder_;
  std::vector<std::unique_ptr<EventData>> events_;
  std::vector<std::unique_ptr<Animation>> animations_;
  std::vector<Skin> skins_;
  Rect setupBounds_;
};

// A skeleton file as content: "Demo/Soldier" is content/Demo/Soldier.skeleton.json.
class SkeletonDataAsset final : public Asset {
 public:
  explicit SkeletonDataAsset(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {}
  std::shared_ptr<const SkeletonData> data;
};

// Adds the skeleton loader to Resources and the figure components to the component registry
// (app and tests call it once before loading content).
void RegisterAnim();

}  // namespace engine
