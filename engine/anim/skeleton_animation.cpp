#include "engine/anim/skeleton_animation.h"

#include "engine/resources/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/resources/resources.h"

namespace engine {

void SkeletonAnimation::AppendDrawItems(DrawList& out) {
  figure_.Draw(out, WorldMatrix(transform()), Color::White(), *this);
}

bool SkeletonAnimation::GetBounds(Rect& out) const {
  if (!figure_.data()) return false;
  out = WorldMatrix(transform()).Bounds(figure_.Bounds());
  return true;
}

void SkeletonGraphic::Populate(DrawList& out, const Affine2& xf, const Rect&, Color) {
  // The colour handed in already went through the material; each shape goes through it instead,
  // so the hit flash blends every shape towards the fill colour.
  const Color t = tint();
  const float alpha = GroupStateOf(gameObject()).alpha;
  const Color multiply{color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * alpha};
  figure_.Draw(out, xf * Affine2::Scaling({unitScale, unitScale}), multiply, *this);
}

void RegisterAnim() {
  Resources::RegisterLoader({"skeleton", {".skeleton.json"}, [](const std::string&, const std::filesystem::path& file) {
                               auto data = SkeletonData::LoadFile(file);
                               return data ? std::unique_ptr<Object>(std::make_unique<SkeletonDataAsset>(std::move(data)))
                                           : nullptr;
                             }});
  ComponentRegistry::Add<SkeletonAnimation>();
  ComponentRegistry::Add<SkeletonGraphic>();
}

}  // namespace engine
