#pragma once
// The icon that pops up over a unit when it gets a buff (or is summoned); free for the pool once
// Unused.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

enum class BuffIconStates { Working = 0, Unused = 1 };

class BuffIcon : public engine::ComponentOf<BuffIcon> {
 public:
  static constexpr const char* kTypeName = "BuffIcon";

  void Initialize(engine::Transform* _parent, float _life);
  void Show(engine::Transform* _parent, float _life);
  BuffIconStates States() const { return states; }
  void Update() override;

 private:
  void Work(engine::Transform* parent, float life);
  void Free();
  BuffIconStates states = BuffIconStates::Unused;
  float remaining = 0;
};
