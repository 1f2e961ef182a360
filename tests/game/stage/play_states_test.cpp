// The states after loading: the sweep of what fell behind the camera, the joystick lesson, and
// the two ends of a battle with their reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "game/data/save/player_data.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/play_states.h"
#include "game/units/flyers/enemy_bird.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using States = StageManager::StageManagerStates;

// Every test here starts from a stage that has run one zero-length frame, then uses StartBattle to
// pick the stage number and switch the manager on. The sweep tests place units around a camera at
// 1000 and look the survivors up by address. The lesson and ending tests change state through
// ChangeStatus and read back the time scale, the log and the battle summary. Player data, the end
// callback and input are static, so TearDown resets them for the next test.
class PlayStatesTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    PlayerData::ResetForTests();
    PlayerData::Loaded = true;
    Frames(1, 0);
  }
  void TearDown() override {
    StageFixture::TearDown();
    PlayerData::ResetForTests();
    // The ending test's callback holds references to that test's locals, so it is cleared before
    // another test can end a battle.
    StageManager::OnBattleEnded = nullptr;
    engine::Input::Reset();
  }
  // The stage number is written before the manager is enabled, and the zero-length frame then lets
  // it start without moving the clock.
  void StartBattle(int stage) {
    PlayerData::CurrStageLv = stage;
    sm->setEnabled(true);
    Frames(1, 0);
  }
  // IsInit is set by hand because the sweep passes over a unit that is not set up. The result is
  // in none of the manager's lists until the caller puts it there.
  AttackableObject* Neutral(float x, float y, bool facesRight, float radius = 2, float height = 4) {
    engine::GameObject* go = scene.CreateObject("Neutral");
    go->transform().setPosition({x, y, 0});
    // A balloon faces the scroll direction; a bird (no body on the ground) flies against it.
    Actor* a = facesRight ? static_cast<Actor*>(go->AddComponent<BonusBalloon>()) : go->AddComponent<EnemyBird>();
    a->IsInit = true;
    a->Radius = radius;
    a->Height = height;
    return a;
  }
  // Compares addresses and does not read through o, so it may be asked about a unit the sweep has
  // already removed.
  bool Listed(const std::vector<engine::Ref<AttackableObject>>& list, const AttackableObject* o) {
    for (auto& r : list)
      if (r.Peek() == o) return true;
    return false;
  }
};

TEST_F(PlayStatesTest, TheSweepRemovesWhatFellHalfAViewBehindAndNothingElse) {
  StartBattle(2);
  SetCameraX(1000);  // half a view is 96
  struct Case {
    const char* what;
    float x;
    bool init, dead, swept;
  };
  // The right edge is what counts, and the limit itself is swept: 902 + 2 = 904 = 1000 - 96 goes,
  // 902.1 + 2 = 904.1 stays. Being dead does not spare a unit, but not being set up does.
  const Case enemies[] = {
      {"radius 2 at cx - 98", 902, true, false, true},
      {"radius 2 at cx - 97.9", 902.1f, true, false, false},
      {"dead, far behind", 500, true, true, true},
      {"not set up, far behind", 100, false, false, false},
      {"ahead", 1100, true, false, false},
  };
  std::vector<Actor*> made;
  for (const Case& c : enemies) {
    Actor* a = Enemy(c.x);
    a->IsInit = c.init;
    a->dead = c.dead;
    made.push_back(a);
  }
  sm->Play().Sweep();
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(!Listed(sm->Enemies, made[i]), enemies[i].swept) << enemies[i].what;
}

TEST_F(PlayStatesTest, NeutralsAndBalloonsAlsoGoTwoViewsBehindWhenFacingOnOrBelowTheWorld) {
  StartBattle(2);
  SetCameraX(1000);
  // Two views are 384, which puts both at 616. Their right edge is 616 + 500 = 1116, far past 904,
  // so the half-view rule keeps them and only the direction they face decides.
  AttackableObject* facing = Neutral(1000 - 384, 0, true, 500);  // whatever its radius
  AttackableObject* wide = Neutral(1000 - 384, 0, false, 500);
  // For a height of 4 the lower limit lies between -57.9 and -58.1. At x 1050 neither horizontal
  // rule applies, so height alone separates these two.
  AttackableObject* fallen = Neutral(1050, -58.1f, false, 2, 4);
  AttackableObject* high = Neutral(1050, -57.9f, false, 2, 4);
  sm->Neutrals = {facing, wide};
  sm->Actors1 = {fallen, high};
  sm->Play().Sweep();
  EXPECT_FALSE(Listed(sm->Neutrals, facing));
  EXPECT_TRUE(Listed(sm->Neutrals, wide));
  EXPECT_FALSE(Listed(sm->Actors1, fallen));  // in front of the camera, yet below the world
  EXPECT_TRUE(Listed(sm->Actors1, high));
}

TEST_F(PlayStatesTest, OneSweepRemovesEntriesAtBothEndsAndSweepsRunEveryTwoRealSeconds) {
  StartBattle(2);
  SetCameraX(1000);
  // One to remove at each end with a survivor between them: a loop that stopped at its first
  // removal, or kept the old list length, would fail here.
  Actor* first = Enemy(0);
  Enemy(1000);
  Actor* last = Enemy(10);
  sm->ChangeStatus(States::Play);
  engine::Time::setTimeScale(0);  // real time runs while the game is frozen
  Frames(1, 2.5f);                // more than 2 s of real time since start-up: the first sweep
  EXPECT_FALSE(Listed(sm->Enemies, first));
  EXPECT_FALSE(Listed(sm->Enemies, last));
  EXPECT_EQ(sm->Enemies.size(), 1u);
  Actor* later = Enemy(0);
  // Only 1 s has passed since the first sweep, so the new enemy is still listed; the next frame
  // makes it 2.5 s and the sweep is due.
  Frames(1, 1.0f);
  EXPECT_TRUE(Listed(sm->Enemies, later));
  Frames(1, 1.5f);
  EXPECT_FALSE(Listed(sm->Enemies, later));
}

TEST_F(PlayStatesTest, TheLessonFreezesTimeUntilThePlayerSteers) {
  engine::GameObject* panelObject = scene.CreateObject("BattlePanel");
  sm->m_BattlePanel = panelObject->AddComponent<BattlePanel>();
  engine::GameObject* lever = scene.CreateObject("Lever");
  engine::GameObject* button = scene.CreateObject("TutorialButton");
  sm->m_DirectionLever = lever;
  sm->m_TutorialButton = button;
  StartBattle(1);
  sm->ChangeStatus(States::Play);  // the aircraft's fly-in ends in the lesson
  sm->ChangeStatus(States::Tutorial);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(button->activeSelf());
  // These 1.5 s pass without input, and waiting alone must not end the lesson.
  Frames(30, 0.05f);
  EXPECT_EQ(sm->States(), States::Tutorial);
  const engine::Vector3 p = lever->transform().localPosition();
  EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), 100.0f);  // it pushes to 100 and back, on unscaled time
  // Without this check a lever that never moved would also satisfy the bound of 100.
  EXPECT_GT(std::fabs(p.x) + std::fabs(p.y), 0.0f);
  engine::Input::SetKey(engine::KeyCode::W, true);
  Frames(2, 0.05f);
  EXPECT_EQ(sm->States(), States::Play);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(PlayStatesTest, FinishReportsZeroAndOverOneWithTheStageAsTextAndTheFirstEndIsTheOnlyOne) {
  struct Case {
    States end, then;  // `then` is entered after the end: again, or the other end
    const char* report;
    const char* result;
  };
  for (const Case c : {Case{States::Finish, States::Finish, "analytics: level finish 7", "Finish"},
                       Case{States::Over, States::Over, "analytics: level fail 7", "Over"},
                       Case{States::Finish, States::Over, "analytics: level finish 7", "Finish"},
                       Case{States::Over, States::Finish, "analytics: level fail 7", "Over"}}) {
    // The framework has already built a stage before the first case, so each case takes down the
    // current one and builds its own. The last one is left for the normal TearDown, which keeps
    // the two calls paired.
    StageFixture::TearDown();
    SetUp();
    int lines = 0;
    std::string line;
    StageManager::OnBattleEnded = [&](const StageManager::BattleSummary& s) {
      ++lines;
      line = s.Line();
    };
    // Made afresh in each case, so lines logged by an earlier case are not counted.
    engine::Log::Capture log;
    StartBattle(7);
    sm->KillEnemyCount = 3;
    sm->GoldValue = 12;
    sm->ChangeStatus(c.end);
    sm->ChangeStatus(c.then);
    // The sum over both reports must be 1, which rules out a repeated report as well as one from
    // the other end; the next check says which of the two it was.
    EXPECT_EQ(log.Count("analytics: level finish 7") + log.Count("analytics: level fail 7"), 1u) << c.result;
    EXPECT_EQ(log.Count(c.report), 1u) << c.result;
    EXPECT_EQ(lines, 1) << "the battle's end is printed once";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The measured time that follows is left open.
    EXPECT_EQ(line.rfind(std::string("battle: stage=7 result=") + c.result + " time=", 0), 0u) << line;
    EXPECT_NE(line.find("kills=3 gold=12 frames="), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace stage_test
