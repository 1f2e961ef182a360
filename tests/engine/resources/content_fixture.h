/*
 * Gives each test an empty content folder and resets the engine's shared resources, scenes and
 * clock around it, so that one test's loads do not show in the next. Tests fill the folder with
 * Write and advance the engine with Frame. A derived fixture runs this SetUp before its own steps
 * and this TearDown after them.
 */
#pragma once
// A content root of its own in a temporary folder, with files written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs running side by side out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() /
           ("content-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    engine::Resources::UnloadAll();
    engine::Resources::SetContentRoot(root);
    engine::SceneManager::Reset();
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::SceneManager::Reset();
    engine::Resources::UnloadAll();
    engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when Write
    // returns; binary mode keeps its bytes exact.
    std::ofstream(file, std::ios::binary) << text;
  }
  void Frame() {
    engine::Time::BeginFrame(1.0f / 60);
    engine::Resources::Update();
    engine::SceneManager::StepFrame();
  }
  std::filesystem::path root;
};
