// Stage 1 of a new player, headless on the real content: the roster's soldiers join squad 1 one
// at a time as the summon gauge brings them, arrive behind the view in their lanes, fight the
// stage's enemies, die and leave the lists with a soul; enemies drop loot; the battle ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "game/core/cfg.h"
#include "game/data/save/player_data.h"
#include "game/stage/bonus.h"
#include "game/units/base/actor_soul.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/battle_run.h"
#include "tests/support/seen_objects.h"

namespace units_test {
namespace {

namespace fs = std::filesystem;
using States = StageManager::StageManagerStates;

TEST(UnitsBattleTest, ANewPlayersSquadFightsStageOneToItsEnd) {
  const fs::path dir = fs::temp_directory_path() / ("units-battle-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Log::Capture log;
  stage_test::BattleRun run(1, 5, dir);
  std::vector<PlayerDataClass::Actor> roster;
  int frames = 0, summoned = 0, lastSummonFrame = 0;
  bool arrivedBehind = true, inLanes = true, soulSeen = false, lootSeen = false, hurtByUnits = false;
  test_support::SeenObjects seenEnemies;
  while (frames < 60 * 60 * 10 && !run.Ended()) {
    run.Frame();
    ++frames;
    StageManager* sm = run.Battle();
    if (!sm || !sm->IsPlaying()) continue;
    if (roster.empty())
      for (const auto& [uid, a] : PlayerData::Actors.Items) roster.push_back(a);
    ActorGroupManager& m = sm->GetActorGroupManager();
    // The gauge brings one roster soldier every 3 s, again and again, into squad 1.
    if (frames - lastSummonFrame >= 180 && !roster.empty() && summoned < 12) {
      lastSummonFrame = frames;
      ActorGroup* squad = m.Group1();
      const float cameraX = sm->GetCameraController()->X();
      squad->CreateActor(roster[static_cast<size_t>(summoned) % roster.size()], 1, squad->GetActorCount() + 1, false);
      m.AddMaxActorConunt(1);
      ++summoned;
      const Actor* newcomer = squad->GetActorList().back().Get();
      ASSERT_NE(newcomer, nullptr);
      const engine::Vector3 p = newcomer->position();
      if (p.x > cameraX - static_cast<float>(Cfg::HalfScreenUnitsWidth())) arrivedBehind = false;
      if (p.z < sm->FrontLimitation() || p.z > sm->BackLimitation()) inLanes = false;
    }
    for (auto& ref : sm->Enemies)
      if (const AttackableObject* e = ref.Get(); e && e->IsInit && e->currentHp < e->maxHp) {
        if (seenEnemies.Insert(e) && !m.GetActorList().empty()) hurtByUnits = true;
      }
    if (!run.Battle()->GetActorGroupManager().GetDeadActorList().empty() && !soulSeen)
      for (ActorSoul* s : engine::SceneManager::GetActiveScene()->FindObjectsOfType<ActorSoul>(true)) soulSeen = soulSeen || s != nullptr;
    if (!lootSeen) lootSeen = !engine::SceneManager::GetActiveScene()->FindObjectsOfType<Bonus>(true).empty();
    for (auto& ref : m.GetActorList()) EXPECT_FALSE(ref.Get() && ref.Get()->dead);  // the dead leave the live list
  }
  StageManager* sm = run.Battle();
  ASSERT_NE(sm, nullptr);
  EXPECT_TRUE(sm->States() == States::Finish || sm->States() == States::Over);
  EXPECT_TRUE(log.Contains("battle: stage=1 result="));
  EXPECT_GT(summoned, 0);
  EXPECT_TRUE(arrivedBehind);
  EXPECT_TRUE(inLanes);
  EXPECT_TRUE(hurtByUnits);
  EXPECT_TRUE(lootSeen);
  const auto& fallen = sm->GetActorGroupManager().GetDeadActorList();
  EXPECT_TRUE(fallen.empty() || soulSeen);
  std::printf("stage 1 with the squad: %d soldiers summoned, %zu fallen, kills %d, frames %d\n", summoned, fallen.size(),
              sm->KillEnemyCount, frames);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace units_test
