#pragma once
// A test scene set active with the clocks at zero, and whole frames stepped at a fixed frame
// time, as the loop steps them (updates, late updates, then the frame's destroys).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace test_support {

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(std::string name) : scene(std::move(name)) {}
  void SetUp() override {
    engine::Time::Reset();
    engine::Scene::SetActive(&scene);
  }
  void TearDown() override {
    scene.Unload();
    engine::Scene::SetActive(nullptr);
    engine::Time::Reset();
  }
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) {
      engine::Time::BeginFrame(dt);
      scene.Update();
      scene.LateUpdate();
      scene.FlushDestroyed();
    }
  }
  engine::Scene scene;
};

// A test scene set active, and one frame stepped as the loop steps it (the frame's start, updates,
// late updates, then the frame's destroys) with the clocks left alone.
class ActiveSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Scene::SetActive(&scene); }
  void TearDown() override { engine::Scene::SetActive(nullptr); }
  void Frame() {
    scene.BeginFrame();
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  engine::Scene scene{"Test"};
};

}  // namespace test_support
