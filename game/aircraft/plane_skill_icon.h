#pragma once
// Small pictures riding on the aircraft. A skill icon rises above the aircraft after a skill,
// swells and vanishes (about 0.7 s); the cloud hint shows a small thought cloud, then a big one
// with an item picture, then hides.
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

class Plane;

class PlaneSkillIcon final : public engine::ComponentOf<PlaneSkillIcon> {
 public:
  static constexpr const char* kTypeName = "PlaneSkillIcon";
  enum class States { idle = 0, rising = 1, stop1 = 2, scaling = 3, stop2 = 4 };
  static constexpr float kRiseSeconds = 0.3f, kRiseSpeed = 50, kStop1Seconds = 0.2f, kScalingSeconds = 0.01f, kStop2Seconds = 0.2f;

  void Initialize(Plane* _owner);
  // `count`: the icons of the aircraft already busy; later icons lie in front.
  void Show(const std::string& spritePath, int count);
  void ChangeStatus(States s);
  States State() const { return state; }
  float ZPos() const { return zPos; }

  void Update() override;

 private:
  Plane* owner = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  float zPos = -1;
  States state = States::idle;
  double enterTime = 0;
};

class PlaneHint final : public engine::ComponentOf<PlaneHint> {
 public:
  static constexpr const char* kTypeName = "PlaneHint";
  engine::Ref<engine::SpriteRenderer> m_SmallCloud, m_BigCloud, m_ItemImg;
  float m_Phase1Time = 1, m_Phase2Time = 3;

  void Show();
  void Hide();
  int CurrentPhase() const { return currentPhase; }

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  int currentPhase = 0;
  double phaseStartTime = 0;
};
