// A seeded battle is the same wherever the game's content sits: the same stage and seed, loaded
// from two copies of the content pack at paths of different lengths, play frame for frame alike.
// (Path lengths change every allocation's size and so where each object lands in memory; a
// rule that read an address or an unordered container would show here.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/game/stage/battle_run.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;

// The battle, sampled every half second: the aircraft, every live enemy in list order, the score.
std::vector<std::string> Play(int stage, const fs::path& content, const fs::path& data) {
  std::vector<std::string> trace;
  BattleRun run(stage, 1, data, nullptr, content);
  for (int f = 0; f < 60 * 60 * 5 && !run.Ended(); ++f) {
    run.Frame();
    StageManager* sm = run.Battle();
    if (!sm || f % 30 != 0) continue;
    std::ostringstream line;
    line.precision(9);
    if (const Plane* plane = sm->GetPlane()) line << "plane " << plane->position().x << ',' << plane->position().y << ' ';
    for (auto& ref : sm->Enemies)
      if (const AttackableObject* e = ref.Get())
        line << e->gameObject()->name << '@' << e->position().x << ',' << e->position().y << ',' << e->position().z << ' ';
    line << "kills " << sm->KillEnemyCount;
    trace.push_back(line.str());
    run.RemoveEnemiesInFront();
  }
  trace.push_back(run.Ended() ? "ended" : "still playing");
  return trace;
}

TEST(RepeatableBattleTest, TheSameSeedPlaysAlikeFromContentFoldersAtDifferentPaths) {
  const fs::path root = fs::temp_directory_path() / ("repeatable-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path shortCopy = root / "c";
  const fs::path longCopy = root / "a-content-folder-with-a-much-longer-name" / "and-one-more-level" / "content";
  for (const fs::path& copy : {shortCopy, longCopy}) {
    fs::create_directories(copy);
    fs::copy(GAME_CONTENT_DIR, copy, fs::copy_options::recursive);
  }
  const fs::path built = engine::Resources::ContentRoot();
  for (int stage : {7, 12}) {
    const auto a = Play(stage, shortCopy, root / "data-a");
    engine::Resources::UnloadAll();
    const auto b = Play(stage, longCopy, root / "data-b-with-another-length");
    engine::Resources::UnloadAll();
    ASSERT_EQ(a.size(), b.size()) << "stage " << stage;
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "stage " << stage << ", sample " << i;
  }
  engine::Resources::SetContentRoot(built);
  fs::remove_all(root);
}

}  // namespace
}  // namespace stage_test
