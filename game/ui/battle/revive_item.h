#pragma once
// The revive icon of a fallen roster soldier whose soul the aircraft caught: the soldier's
// portrait under a radial fill that grows over the soldier's revive time; when it is full the
// soldier comes back into squad 1 and the icon goes back to the pool.
#include "engine/scene/component.h"
#include "game/data/save/records.h"

class StageManager;
namespace engine {
class Image;
}

class ReviveItem : public engine::ComponentOf<ReviveItem> {
 public:
  static constexpr const char* kTypeName = "ReviveItem";

  engine::Ref<engine::Image> m_Cooldown;  // the radial fill
  engine::Ref<engine::Image> m_ActorImg;  // the portrait

  float mSumTime = 0;
  double mBeginTime = 0;
  bool isRevive = false;
  bool IsUsed = false;

  void Init(StageManager* _stageManager, const PlayerDataClass::Actor& _actor);
  void Show(const PlayerDataClass::Actor& _actor);
  void Hide();
  const PlayerDataClass::Actor& ActorInfo() const { return mActorInfo; }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  ReviveItem() = default;
  ReviveItem(const ReviveItem& o) : engine::ComponentOf<ReviveItem>(o), m_Cooldown(o.m_Cooldown), m_ActorImg(o.m_ActorImg) {}

 private:
  void Revive();
  StageManager* mStageManager = nullptr;
  PlayerDataClass::Actor mActorInfo;
};
