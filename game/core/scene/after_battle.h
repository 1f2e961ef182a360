#pragma once
// The passage from a battle back to the menus: frees what the battle left loaded, silences the
// sound effects (the music plays on), waits one frame and loads "MainScene".
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class AfterBattle : public engine::ComponentOf<AfterBattle> {
 public:
  static constexpr const char* kTypeName = "AfterBattle";
  static constexpr const char* kMenuScene = "MainScene";

  void Start() override { StartRoutine(Passage()); }
  engine::Routine Passage();
};
