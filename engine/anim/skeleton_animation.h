#pragma once
// Animated skeleton figures as components: SkeletonAnimation in the world, SkeletonGraphic in
// the interface (menus). Both step their figure in Update on scaled game time, or on unscaled
// time with unscaledTime set (figures that move while the game is frozen), times timeScale.
//
// Template fields: "m_SkeletonData" (a resource path, "Demo/Soldier"), "m_InitialSkinName",
// "m_AnimationName" and "m_Loop" (played on track 0 when the figure wakes), "m_TimeScale",
// "m_UnscaledTime", "m_ScaleX" and "m_ScaleY" (the skeleton's starting scale).
//
// The hit flash is the renderer's material: the "SkeletonFill" shader blends "_FillColor" in by
// "_FillPhase" (0 none, 1 all); SetFill sets the three at once.
#include <memory>
#include <string>

#include "engine/anim/skeleton_figure.h"
#include "engine/render/renderable.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"

namespace engine {

// What both kinds of figure offer; Base is the renderer they draw as.
template <class Base>
class SkeletonFigureComponent : public Base {
 public:
  Ref<SkeletonDataAsset> skeletonDataAsset;
  std::string initialSkinName;
  std::string animationName;
  bool loop = false;
  float timeScale = 1;
  bool unscaledTime = false;
  float initialScaleX = 1, initialScaleY = 1;

  Skeleton& skeleton() { return figure_.skeleton(); }
  AnimationState& state() { return figure_.state(); }
  // The figure's facing, read without posing its bones.
  float scaleX() const { return figure_.scaleX(); }
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return figure_.data(); }
  // True once the figure has data to show.
  bool valid() const { return figure_.data() != nullptr; }

  // Shows another skeleton (the interface figures switch characters); takes effect at once.
  void SetSkeletonData(const Ref<SkeletonDataAsset>& asset) {
    skeletonDataAsset = asset;
    Initialize(true);
  }
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    skeletonDataAsset = nullptr;
    BuildFrom(std::move(data));
  }
  // Builds the figure from skeletonDataAsset; with overwrite it is rebuilt even when built.
  void Initialize(bool overwrite = false) {
    if (built_ && !overwrite) return;
    SkeletonDataAsset* asset = skeletonDataAsset.Get();
    BuildFrom(asset ? asset->data : nullptr);
  }

  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loopIt) {
    return state().SetAnimation(track, name, loopIt);
  }
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    return state().AddAnimation(track, name, loopIt, delay);
  }
  Bone* FindBone(const std::string& name) { return skeleton().FindBone(name); }
  const EventData* FindEvent(const std::string& name) const {
    return figure_.data() ? figure_.data()->FindEvent(name) : nullptr;
  }

  void SetFill(Color color, float phase) {
    Material* m = this->material();
    m->SetShader("SkeletonFill");
    m->SetColor("_FillColor", color);
    m->SetFloat("_FillPhase", phase);
  }

  void Awake() override { Initialize(); }
  void Update() override {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    figure_.Step(dt * timeScale);
  }

  void VisitFields(FieldVisitor& v) override {
    Base::VisitFields(v);
    v.Field("m_SkeletonData", skeletonDataAsset);
    v.Field("m_InitialSkinName", initialSkinName);
    v.Field("m_AnimationName", animationName);
    v.Field("m_Loop", loop);
    v.Field("m_TimeScale", timeScale);
    v.Field("m_UnscaledTime", unscaledTime);
    v.Field("m_ScaleX", initialScaleX);
    v.Field("m_ScaleY", initialScaleY);
  }

 protected:
  SkeletonFigureComponent() = default;
  // A copy takes the settings; it builds its own figure when it wakes.
  SkeletonFigureComponent(const SkeletonFigureComponent& o)
      : Base(o), skeletonDataAsset(o.skeletonDataAsset), initialSkinName(o.initialSkinName),
        animationName(o.animationName), loop(o.loop), timeScale(o.timeScale), unscaledTime(o.unscaledTime),
        initialScaleX(o.initialScaleX), initialScaleY(o.initialScaleY) {}

  SkeletonFigure figure_;

 private:
  void BuildFrom(std::shared_ptr<const SkeletonData> data) {
    built_ = true;
    figure_.Build(std::move(data));
    if (!figure_.data()) return;
    figure_.skeleton().ScaleX = initialScaleX;
    figure_.skeleton().ScaleY = initialScaleY;
    if (!initialSkinName.empty()) figure_.skeleton().SetSkin(initialSkinName);
    if (!animationName.empty()) figure_.state().SetAnimation(0, animationName, loop);
  }
  bool built_ = false;
};

class SkeletonAnimation final : public ComponentOf<SkeletonAnimation, SkeletonFigureComponent<Renderable>> {
 public:
  static constexpr const char* kTypeName = "SkeletonAnimation";
  void AppendDrawItems(DrawList& out) override;
  bool GetBounds(Rect& out) const override;
};

// The interface figure: drawn in screen space under a canvas, its origin at its rectangle's pivot,
// tinted by its colour and faded by the canvas groups above it. Skeletons are authored in world
// units; unitScale canvas units stand for one of them (10: the size the battle camera shows).
class SkeletonGraphic final : public ComponentOf<SkeletonGraphic, SkeletonFigureComponent<Graphic>> {
 public:
  static constexpr const char* kTypeName = "SkeletonGraphic";
  SkeletonGraphic() { raycastTarget = false; }
  float unitScale = 10;
  void VisitFields(FieldVisitor& v) override {
    SkeletonFigureComponent::VisitFields(v);
    v.Field("m_UnitScale", unitScale);
  }

 protected:
  void Populate(DrawList& out, const Affine2& xf, const Rect& rect, Color color) override;
};

}  // namespace engine
