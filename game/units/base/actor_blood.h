#pragma once
// The small marker that floats with a unit: a player's soldier shows a three-step health icon and
// its level; a boss drives the battle's boss bar instead; other units show nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"

class Actor;

class ActorBlood : public engine::ComponentOf<ActorBlood> {
 public:
  static constexpr const char* kTypeName = "ActorBlood";

  engine::Ref<engine::TextMesh> m_ActorGroupIndexLable;
  engine::Ref<engine::SpriteRenderer> m_BloodImg;
  // Full health, above half, half or less.
  std::vector<std::string> m_BloodSprites;
  // The battle's boss bar: its first filled image shows the boss's health.
  engine::Ref<engine::GameObject> m_BossBlood;

  void Init(Actor* actor);
  void SetBloodImg(float currentHp, float hp);
  // The icon step shown (0..2), or -1 while hidden.
  int Step() const { return step; }
  // Decodes the icon's pictures now (they are kept for the run), so the first unit to show one
  // does not pay for it in the middle of a battle.
  void DecodeSprites() const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ShowStep(int index);
  Actor* mActor = nullptr;
  int step = -1;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};
