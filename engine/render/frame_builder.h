#pragma once
// The game's own draw code, apart from any rasterizer: finds what the loaded scenes draw, culls
// it against each camera's view, sorts it, and turns it into one DrawList whose transforms give
// pixels of the reference canvas (top-left origin, y down), ready for a rasterizer.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/mask_pass.h"

namespace engine {

class Scene;
class GameObject;
class Renderable;
class SpriteMask;

struct FrameStats {
  int renderers = 0;  // renderers considered
  int culled = 0;     // renderers skipped by their bounds
  int items = 0;      // items in the frame
};

class FrameBuilder {
 public:
  // Builds this frame into `out` (cleared first).
  void Build(const std::vector<Scene*>& scenes, DrawList& out);
  // The colour the frame starts from (the first camera's background, else black).
  Color clearColor() const { return clear_; }
  const FrameStats& stats() const { return stats_; }

 private:
  struct Entry {
    Renderable* renderer;
    uint32_t order;  // depth-first scene order
    float z;
    int layer;
    SpriteMask* mask = nullptr;  // the mask whose silhouette this renderer draws
  };
  void Collect(GameObject* o, uint32_t& order);
  void AppendRange(Renderable* r, DrawList& out, const Affine2& toCanvas, const Rect* clipSpaceToCanvas);
  void AppendWorld(const Entry& e, int index, DrawList& out, const Affine2& toCanvas);

  std::vector<Entry> world_, screen_;
  std::vector<SpriteMask*> spriteMasks_;  // masks of a sprite of their own
  MaskPass masks_;
  Color clear_ = Color::Black();
  FrameStats stats_;
};

}  // namespace engine
