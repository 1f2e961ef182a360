#pragma once
// The soul a fallen roster soldier leaves; touched by the aircraft it asks for a revive icon.
// Free for the pool once Unused.
#include "engine/scene/game_object.h"
#include "game/data/save/records.h"
#include "game/units/base/attackable_object.h"

class ActorSoul : public engine::ComponentOf<ActorSoul, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "ActorSoul";

  enum class ActorSoulStates { Move = 0, Leave = 1, Unused = 2 };

  void Initialize(StageManager* _stageManager, const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform);
  void Show(const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform);
  ActorSoulStates States() const { return states; }
  void Update() override;

 private:
  StageManager* stageManager = nullptr;
  PlayerDataClass::Actor actorInfo;
  ActorSoulStates states = ActorSoulStates::Unused;
  float life = 0;
};
