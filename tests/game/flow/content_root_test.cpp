// A run started on another content folder (--content) reads everything from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "game/core/language.h"
#include "game/core/scene/game_app.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentRoot, TheTextTableIsReadFromTheRunsContentFolder) {
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("content_root_" + engine::NewGuidText());
  fs::create_directories(dir / "content/Language");
  std::ofstream(dir / "content/Language/英文.txt") << "Level_name_1=The Modded Meadow\n";
  // The build's table, read before the run: the run must not keep it.
  EXPECT_EQ(Language::GetValue("Level_name_1"), "Goblin Meadow");

  GameApp::Register();
  engine::EngineOptions options;
  options.headless = true;
  options.dataDir = dir / "data";
  options.contentDir = dir / "content";
  GameApp::Configure(options);
  {
    engine::Engine run(options);
    run.Start();
    EXPECT_EQ(Language::GetValue("Level_name_1"), "The Modded Meadow");
    run.Quit();
  }
  engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
  Language::Reset();
  GameApp::DropAutopilot();
  fs::remove_all(dir);
}

}  // namespace
