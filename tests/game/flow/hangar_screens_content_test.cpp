// The hangar, shop, reborn and offer screens are written by tools/content/hangar_screens.py; the
// checked-in files must be what it writes today.
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content_generator_check.h"
#include "engine/core/json.h"

namespace {

TEST(HangarScreensContent, CheckedInFilesMatchAFreshRun) {
  const int compared = flow_test::CompareGeneratedContent("tools/content/hangar_screens.py");
  if (compared < 0) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(compared, 13) << "hangar, shop, reborn, offers, offer pop-ups and the eight soldier pictures";
}

}  // namespace

namespace {

// The free-soldier offer shows the picture of the type it offers: one picture per unit type, each
// its own, each a file the content holds.
TEST(HangarScreensContent, TheSoldierOfferHasAPictureOfItsOwnForEachUnitType) {
  namespace fs = std::filesystem;
  const fs::path root = GAME_SOURCE_DIR;
  std::ifstream in(root / "content/Scenes/MainScene/offers.json");
  const engine::Json scene = engine::Json::parse(in, nullptr, false);
  ASSERT_TRUE(scene.is_object());
  std::vector<std::string> sprites;
  std::function<void(const engine::Json&)> walk = [&](const engine::Json& node) {
    for (const engine::Json& c : node.value("components", engine::Json::array()))
      if (c.value("type", "") == "CharacterRewardBtn")
        for (const engine::Json& s : c["m_Sprites"]) sprites.push_back(s.get<std::string>());
    for (const engine::Json& child : node.value("children", engine::Json::array())) walk(child);
  };
  walk(scene);
  ASSERT_EQ(sprites.size(), 8u) << "one per unit type";
  EXPECT_EQ(std::set<std::string>(sprites.begin(), sprites.end()).size(), 8u);
  for (const std::string& s : sprites) EXPECT_TRUE(fs::exists(root / "content" / (s + ".svg"))) << s;
}

}  // namespace
