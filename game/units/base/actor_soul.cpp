#include "game/units/base/actor_soul.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

// stand-in: the soul's float, bounce and touch by the aircraft come with the units; it floats for
// a few seconds and frees itself.
void ActorSoul::Initialize(StageManager* _stageManager, const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform) {
  stageManager = _stageManager;
  Width = Height = Depth = 10;
  Radius = 5;
  side = Side::Justice;
  Show(_actorinfo, _transform);
}

void ActorSoul::Show(const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform) {
  actorInfo = _actorinfo;
  if (_transform) gameObject()->transform().setPosition(_transform->position());
  if (!dead) states = ActorSoulStates::Move;
  life = 5;
  gameObject()->SetActive(true);
}

void ActorSoul::Update() {
  if (states != ActorSoulStates::Move) return;
  gameObject()->transform().Translate({0, 5 * engine::Time::deltaTime(), 0});
  life -= engine::Time::deltaTime();
  if (life > 0) return;
  states = ActorSoulStates::Unused;
  gameObject()->SetActive(false);
}
