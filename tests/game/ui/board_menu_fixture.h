#pragma once
// A menu scene for the board screens' tests: a new player (see MenuTestBase), a canvas with the
// message box, a menu camera, and UIController started with the screens a test builds in
// BuildScreens.
#include "engine/render/camera.h"
#include "menu_test_base.h"

namespace board_test {

using engine::GameObject;

class BoardMenuTest : public menu_test::MenuTestBase {
 protected:
  void SetUp() override {
    MenuTestBase::SetUp();
    BeforeScene();
    LoadScene([this] { Build(); });
  }

  // Changes the new player's progress before the scene is built.
  virtual void BeforeScene() {}
  // Adds the screens under `canvas` and lists them.
  virtual void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects& level2) = 0;

  GameObject* canvas_ = nullptr;
  engine::Camera* camera_ = nullptr;

 private:
  void Build() {
    canvas_ = NewCanvas();
    UIController::Objects l1, l2;
    BuildScreens(canvas_, l1, l2);
    AddTip(canvas_, l2);
    GameObject* cam = GameObject::Create("MenuCamera");
    cam->transform().setPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    UIController::Instance().Init(l1, l2, nullptr, camera_, SilentSounds());
  }
};

}  // namespace board_test
