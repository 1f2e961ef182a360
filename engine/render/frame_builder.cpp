/*
 * Turns the loaded scenes into one draw list in canvas pixels. Collect walks the objects depth
 * first and splits their renderers into world and screen entries. Build sorts the world entries
 * once and goes through them again for each camera, lowest depth first, with that camera's layers,
 * view and masks. Screen entries are appended last, so they come after everything the cameras
 * drew.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cstring>

#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_mask.h"
#include "engine/input/screen.h"
#include "engine/scene/scene.h"

namespace engine {

// An inactive or dead object ends the walk for its whole subtree. The counter is passed by
// reference through all roots, so every entry gets a distinct order for breaking ties.
void FrameBuilder::Collect(GameObject* o, uint32_t& order) {
  if (!o->IsAlive() || !o->activeInHierarchy()) return;
  // Marks where this object's own world entries begin, so a silhouette mask found later can be
  // attached to those that came before it too.
  const size_t firstWorld = world_.size();
  SpriteMask* silhouette = nullptr;
  for (auto& c : o->components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (auto* r = CachedCast<Renderable>(c.get())) {
      Entry e{r, order++, o->transform().position().z, o->layer};
      (r->space() == RenderSpace::World ? world_ : screen_).push_back(e);
    } else if (std::strcmp(c->TypeName(), SpriteMask::kTypeName) == 0) {
      // By name: a failed cast through a deep unit class costs more than the whole test.
      auto* m = static_cast<SpriteMask*>(c.get());
      // A mask that resolves to a sprite is listed on its own; otherwise it takes its shape from
      // this object's renderers.
      if (m->Resolve()) spriteMasks_.push_back(m);
      else silhouette = m;
    }
  }
  // A mask without a sprite is the shape its object's renderers draw.
  if (silhouette)
    for (size_t i = firstWorld; i < world_.size(); ++i) world_[i].mask = silhouette;
  // Children come after the mask assignment, so their renderers do not become part of this
  // object's silhouette.
  for (GameObject* child : o->transform().children()) Collect(child, order);
}

void FrameBuilder::AppendWorld(const Entry& e, int index, DrawList& out, const Affine2& toCanvas) {
  // The item counts before and after the append give the range this renderer produced, which is
  // how the mask pass is told what it drew.
  const auto first = static_cast<uint32_t>(out.size());
  AppendRange(e.renderer, out, toCanvas, nullptr);
  const auto last = static_cast<uint32_t>(out.size());
  if (e.mask) masks_.AddSilhouette(*e.mask, first, last, index, e.renderer->sortingLayer, e.renderer->sortingOrder);
  masks_.AddMasked(first, last, e.renderer->sortingLayer, e.renderer->sortingOrder, e.renderer->MaskInteraction(), index);
}

void FrameBuilder::AppendRange(Renderable* r, DrawList& out, const Affine2& toCanvas, const Rect*) {
  size_t start = out.size();
  r->AppendDrawItems(out);
  // Keeps a clip left on by this renderer from reaching the next one's items.
  out.ClearClip();
  auto& items = out.items();
  for (size_t i = start; i < items.size(); ++i) {
    DrawItem& it = items[i];
    // Converted only after appending, because the cull test inside the Add methods works in the
    // renderer's own space. The item's transform applies first, then toCanvas.
    it.xf = toCanvas * it.xf;
    // The clip rectangle is in the same space as the item, so it has to move with it.
    if (it.clipped) it.clipRect = toCanvas.Bounds(it.clipRect);
  }
}

void FrameBuilder::Build(const std::vector<Scene*>& scenes, DrawList& out) {
  out.Clear();
  world_.clear();
  screen_.clear();
  spriteMasks_.clear();
  stats_ = {};
  uint32_t order = 0;
  for (Scene* s : scenes) {
    if (!s) continue;
    for (GameObject* root : s->roots()) Collect(root, order);
  }
  stats_.renderers = static_cast<int>(world_.size() + screen_.size());

  const int W = Screen::width(), H = Screen::height();
  // Maps y to H - y: with H = 1080, y 0 becomes 1080 and y 1080 becomes 0.
  const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(H)};  // bottom-left pixels -> top-left pixels

  // Sorting layer decides first, then sorting order, then depth, then scene order; a renderer in
  // layer 1 with order 0 draws after one in layer 0 with order 50.
  std::stable_sort(world_.begin(), world_.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.z != b.z) return a.z > b.z;  // farther from the camera first
    return a.order < b.order;
  });

  std::vector<Camera*> cameras = Camera::AllCameras();
  std::vector<const Camera*> views(cameras.begin(), cameras.end());
  if (views.empty()) views.push_back(nullptr);  // no camera: the default view at the origin
  // Taken from the lowest-depth camera, whatever its clearColor flag says.
  clear_ = views.front() ? views.front()->backgroundColor : Color::Black();

  for (size_t ci = 0; ci < views.size(); ++ci) {
    const Camera* cam = views[ci];
    if (ci > 0 && cam && cam->clearColor) {
      out.AddRect({}, {0, 0, static_cast<float>(W), static_cast<float>(H)}, cam->backgroundColor);
    }
    CameraView view = CameraView::Of(cam);
    Rect worldRect = view.WorldRect();
    Affine2 toCanvas = flip * view.WorldToScreen();
    int mask = cam ? cam->cullingMask : ~0;
    // Layer 5 tests bit 5 of the mask; the & 31 keeps the shift within 32 bits for any layer
    // number.
    auto seen = [mask](int layer) { return ((1u << (layer & 31)) & static_cast<unsigned>(mask)) != 0; };
    masks_.Begin(out.size());
    for (SpriteMask* m : spriteMasks_)
      if (seen(m->gameObject()->layer)) masks_.AddSpriteMask(*m, *m->Resolve(), toCanvas * WorldMatrix(m->transform()));
    for (size_t i = 0; i < world_.size(); ++i) {
      const Entry& e = world_[i];
      if (!seen(e.layer)) continue;
      Rect bounds;
      // A renderer that reports no bounds is not skipped here. The culled count is per camera, so
      // one renderer missed by two cameras adds 2.
      if (e.renderer->GetBounds(bounds) && !bounds.Overlaps(worldRect)) {
        ++stats_.culled;
        continue;
      }
      out.SetCullRect(worldRect);
      AppendWorld(e, static_cast<int>(i), out, toCanvas);
    }
    // Runs once per camera, after its last item, when all the ranges recorded above are complete.
    masks_.Apply(out);
  }

  // Interface entries ignore sorting layer and z: only sorting order counts, then scene order.
  std::stable_sort(screen_.begin(), screen_.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.order < b.order;
  });
  Rect screenRect{0, 0, static_cast<float>(W), static_cast<float>(H)};
  for (const Entry& e : screen_) {
    out.SetCullRect(screenRect);
    // Screen items are already in pixels from the bottom-left, so they need the flip but no camera
    // view.
    AppendRange(e.renderer, out, flip, nullptr);
  }
  // Leaves culling off, so items added to the list afterwards are not tested against the screen
  // rectangle.
  out.ClearCullRect();
  stats_.items = static_cast<int>(out.size());
}

}  // namespace engine
