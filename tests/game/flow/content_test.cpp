// The content this road ships: every scene builds without a skipped component, field or
// reference, and the language file has an English text for every key the design tables use.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_loader.h"
#include "engine/scene/scene.h"
#include "game/core/language.h"
#include "game/core/scene/game_app.h"

namespace {

TEST(ContentTest, EveryTableTextKeyHasAnEnglishText) {
  // Drops any table read earlier in the process, so the texts come from the current content
  // folder; the reset at the end leaves none behind for the next test.
  Language::Reset();
  std::ifstream keys(std::string(GAME_SOURCE_DIR) + "/tools/tables/text_keys.txt");
  ASSERT_TRUE(keys.good());
  std::string key;
  int count = 0;
  // The count goes up for blank lines too, since `continue` still runs the increment. It guards
  // against a cut-down key file: 101 lines pass, 100 fail.
  for (; std::getline(keys, key); ++count) {
    if (key.empty()) continue;
    const std::string text = Language::GetValue(key);
    // A missing text comes back as its own key, so equality means the table has no entry.
    EXPECT_NE(text, key) << "no text for " << key;
    EXPECT_FALSE(text.empty()) << key;
  }
  EXPECT_GT(count, 100);
  EXPECT_EQ(Language::GetValue("Level_name_1"), "Goblin Meadow");
  EXPECT_EQ(Language::GetValue("Object_122"), "Javelin Troll");
  Language::Reset();
}

class SceneFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneFileTest, BuildsWithoutALoggedProblem) {
  GameApp::Register();
  engine::Log::SetEchoToStderr(false);
  const std::string name = GetParam();
  auto text = engine::Resources::ReadFile(engine::Resources::ContentRoot() / "Scenes" / (name + ".json"));
  ASSERT_TRUE(text.has_value()) << name;
  // Capturing starts after the file is read, so only parsing and building are judged.
  engine::Log::Capture log;
  auto json = engine::ParseJson(*text, name);
  ASSERT_TRUE(json.has_value());
  engine::Scene scene(name, /*dormant=*/true);
  EXPECT_TRUE(engine::BuildSceneObjects(*json, scene, name));
  // Only lines at Error level fail the test; lower levels pass.
  for (const engine::LogLine& line : log.Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_GT(scene.objectCount(), 1u);
  // The scene goes before the resources its objects may still be using.
  scene.Unload();
  engine::Resources::UnloadAll();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFileTest, ::testing::Values("Loading", "MainScene", "Battle", "AfterBattle"));

}  // namespace
