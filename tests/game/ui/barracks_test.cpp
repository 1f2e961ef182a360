/*
 * Drives a hand-built PanelBarracks through drags, recruiting and its limits, and compares the
 * shared PlayerData in memory, the panel's texts and what a fresh BattleInfo loads from storage.
 * Apart from the price table, a test fills PlayerData first and then calls Open, which makes the
 * panel read it. Data changed directly after that needs RefreshCost or UpdateTroopNum before the
 * panel's figures follow. Drags call the figure's own handlers, so no pointer input has to be
 * simulated.
 */
#include <gtest/gtest.h>

#include <string>

#include "board_menu_fixture.h"
#include "engine/ui/button.h"
#include "game/core/helper.h"
#include "game/ui/menus/panel_barracks.h"
#include "killed_between_writes.h"

namespace {

using board_test::BoardMenuTest;
using engine::GameObject;
using engine::Vector3;

class BarracksTest : public BoardMenuTest {
 protected:
  // The screen joins the first-level list as its first entry, which is what lets Open ask for it
  // with ShowPanel.
  void BuildScreens(GameObject* canvas, UIController::Objects& l1, UIController::Objects&) override {
    UsePlainFigures();

    GameObject* screen = Child(canvas, "Barracks", {1920, 1080});
    panel = screen->AddComponent<PanelBarracks>();
    l1.emplace_back(screen);
    auto area = [&](const char* name, engine::Vector2 at) {
      GameObject* o = Child(screen, name, {560, 300}, at);
      BarracksArea* a = o->AddComponent<BarracksArea>();
      a->GroupNum = AddText(o, "Count");
      return a;
    };
    panel->Reserve = area("Reserve", {0, -300});
    panel->Group1 = area("Group1", {-600, 200});
    panel->Group2 = area("Group2", {0, 200});
    panel->Group3 = area("Group3", {600, 200});
    panel->TroopText = AddText(screen, "Troops");
    panel->CostText = AddText(screen, "Cost");
    panel->DragLayer = Child(screen, "DragLayer");
    panel->Tutorial = Child(screen, "Lesson");
  }
  // The flag is static and outlives a test. Without this reset the lesson would show only in the
  // first test to open the panel, and the check on it would depend on the order of the tests.
  void BeforeScene() override { PanelBarracks::TutorialShowed = false; }

  void Open() {
    UIController::Instance().ShowPanel<PanelBarracks>(0, {}, UIController::HideParentType::Immediately);
    test_ui::Seconds(0.1f);
  }
  // The first active figure standing in an area.
  static UIAnimateUnit* FigureIn(BarracksArea* area) {
    // An empty area gives null, and DragTo uses its figure unchecked, so a test must place a
    // soldier in the area it drags from.
    for (GameObject* child : area->transform().children())
      if (UIAnimateUnit* f = child->GetComponent<UIAnimateUnit>(); f && child->activeSelf()) return f;
    return nullptr;
  }
  // A whole drag in one call: it begins at the figure's own place, moves once to the area's
  // position and ends there, so the drop point is the area itself.
  static void DragTo(UIAnimateUnit* figure, const BarracksArea* area) {
    engine::PointerEventData e;
    e.position = {figure->transform().position().x, figure->transform().position().y};
    figure->OnBeginDrag(e);
    const Vector3 to = area->transform().position();
    e.position = {to.x, to.y};
    figure->OnDrag(e);
    figure->OnEndDrag(e);
  }
  // Replaces the owned units altogether. These are separate from the soldiers placed in the
  // reserve and squads, so calling it moves no figure; it only changes the number that the limit
  // of 20 is checked against.
  static void Own(int units) {
    PlayerData::Actors.Items.Clear();
    for (int i = 0; i < units; ++i) PlayerData::NewActorItem(10101, i);
  }
  // An id missing from the map counts as 0, so a squad without that soldier can be compared like
  // any other.
  static int32_t Count(const PlayerDataClass::OrderedMap<int32_t, int32_t>& map, int id) { return map.GetOr(id, 0); }

  PanelBarracks* panel = nullptr;
};

// Up to 7 soldiers the next one is free; from 8 on the listed prices fit 5 * ((total - 8) / 3 + 1)
// in whole numbers. For 13 that is 5 * (1 + 1) = 10, for 14 it is 5 * (2 + 1) = 15. The cases sit
// on both sides of several steps.
TEST_F(BarracksTest, RecruitingPriceTable) {
  const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 5}, {10, 5}, {11, 10}, {13, 10}, {14, 15}, {19, 20}, {20, 25}};
  for (const auto& [total, cost] : cases) {
    PlayerData::Battle.ReserveUnits.Clear();
    PlayerData::Battle.Group2.Clear();
    // The total is split between the reserve and a squad, 7 becoming 3 and 4, to show that the
    // price counts both. A total of 0 leaves both maps empty.
    if (total > 0) PlayerData::Battle.ReserveUnits.Set(10102, total / 2);
    if (total - total / 2 > 0) PlayerData::Battle.Group2.Set(10103, total - total / 2);
    panel->RefreshCost();
    EXPECT_EQ(panel->TotalActors, total);
    EXPECT_EQ(panel->ReserveCost, cost) << total;
    EXPECT_EQ(panel->CostText->text, std::to_string(cost));
  }
}

TEST_F(BarracksTest, TheAreasShowTheirSoldiersAndTheTroopLine) {
  PlayerData::Battle.ReserveUnits.Set(10102, 2);
  PlayerData::Battle.Group1.Set(10101, 3);
  Open();
  EXPECT_EQ(panel->Group1->GroupNum->text, "3");
  EXPECT_EQ(panel->Group1->TotalActors, 3);
  EXPECT_EQ(FigureIn(panel->Group1.Get())->ActorId, 10101);
  // The troop number is not the 2 + 3 soldiers placed above: it follows the owned units, as the
  // change to 21 after Own shows. Above 20 the number alone is coloured.
  EXPECT_EQ(panel->TroopText->text, "Active Troops<size=48> (6 / 20)</size>");
  EXPECT_EQ(panel->Reserve->GroupNum->text, "6 / 20");
  Own(21);
  panel->UpdateTroopNum();
  EXPECT_EQ(panel->TroopText->text, "Active Troops<size=48> (<color=#E04E02>21</color> / 20)</size>");
  // The lesson shows once a process, on an early visit.
  EXPECT_TRUE(panel->Tutorial->activeSelf());
}

TEST_F(BarracksTest, MovesBetweenAreasFollowTheLimits) {
  PlayerData::Battle.ReserveUnits.Set(10102, 3);
  PlayerData::Battle.Group1.Set(10101, 10);
  PlayerData::Battle.Group2.Set(10103, 1);
  Open();
  DragTo(FigureIn(panel->Reserve.Get()), panel->Group1.Get());  // a full squad refuses
  EXPECT_EQ(Count(PlayerData::Battle.Group1, 10101), 10);
  EXPECT_EQ(Count(PlayerData::Battle.ReserveUnits, 10102), 3);

  DragTo(FigureIn(panel->Reserve.Get()), panel->Group2.Get());
  EXPECT_EQ(Count(PlayerData::Battle.Group2, 10102), 1);
  EXPECT_EQ(Count(PlayerData::Battle.ReserveUnits, 10102), 2);
  EXPECT_EQ(panel->Group2->GroupNum->text, "2");

  DragTo(FigureIn(panel->Group1.Get()), panel->Reserve.Get());  // the reserve takes any
  EXPECT_EQ(Count(PlayerData::Battle.Group1, 10101), 9);
  EXPECT_EQ(Count(PlayerData::Battle.ReserveUnits, 10101), 1);
  // Loaded afresh from storage, so this proves that the move was saved and not just made in
  // memory.
  PlayerDataClass::BattleInfo stored;
  stored.Load();
  EXPECT_EQ(Count(stored.Group1, 10101), 9);

  // With 20 owned units no reserve soldier may join a squad; squads may still exchange.
  Own(20);
  DragTo(FigureIn(panel->Reserve.Get()), panel->Group3.Get());
  // The reserve now holds two of 10102 and one of 10101, and the figure dragged may be either, so
  // both ids are summed.
  EXPECT_EQ(Count(PlayerData::Battle.Group3, 10101) + Count(PlayerData::Battle.Group3, 10102), 0);
  DragTo(FigureIn(panel->Group1.Get()), panel->Group3.Get());
  EXPECT_EQ(Count(PlayerData::Battle.Group3, 10101), 1);
}

TEST_F(BarracksTest, ARefusedOrOwnAreaDropPutsTheFigureBackAndSavesNothing) {
  PlayerData::Battle.Group1.Set(10101, 1);
  Open();
  UIAnimateUnit* figure = FigureIn(panel->Group1.Get());
  const Vector3 before = figure->transform().position();
  DragTo(figure, panel->Group1.Get());
  EXPECT_EQ(figure->transform().parent()->gameObject(), panel->Group1->gameObject());
  EXPECT_EQ(figure->transform().position(), before);
  // Group1 was set in memory only. Had the drop saved anything, the stored count would be 1.
  PlayerDataClass::BattleInfo stored;
  stored.Load();
  EXPECT_EQ(Count(stored.Group1, 10101), 0);  // never saved
}

TEST_F(BarracksTest, RecruitingTakesTheStagesNewTypeOncePaidOnce) {
  PlayerData::Account.StageLv = 4;  // unlocks 10102
  PlayerData::Battle.Group1.Set(10101, 8);
  PlayerData::Account.Gold = Helper::GetBigNumberStr(4);
  Open();
  // Eight soldiers cost 5, so 4 gold is refused. With 12 the first call leaves 12 - 5 = 7, and the
  // second must take nothing more.
  EXPECT_EQ(panel->ReserveCost, 5);
  panel->CallReserve();
  EXPECT_EQ(tipText(), "not enough gold");
  CloseTip();
  PlayerData::Account.Gold = Helper::GetBigNumberStr(12);
  panel->CallReserve();
  panel->CallReserve();  // a double tap: the type is in the barracks now
  EXPECT_EQ(Count(PlayerData::Battle.ReserveUnits, 10102), 1);
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "7");
  EXPECT_EQ(panel->ReserveCost, 5);  // nine soldiers
  test_ui::Seconds(0.6f);
  PlayerDataClass::BattleInfo stored;
  stored.Load();
  EXPECT_EQ(Count(stored.ReserveUnits, 10102), 1);

  // Nine soldiers and 11 more make 20. The map is changed directly, so the panel must recount, and
  // 1000 gold rules out a refusal for lack of money.
  PlayerData::Battle.Group2.Set(10103, 11);
  panel->RefreshCost();
  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  panel->CallReserve();
  EXPECT_EQ(tipText(), "maximum soldiers");
}

TEST_F(BarracksTest, AKillBetweenTheWritesOfARecruitNeverKeepsThePaymentWithoutTheSoldier) {
  PlayerData::Account.StageLv = 4;  // unlocks 10102
  PlayerData::Battle.Group1.Set(10101, 8);
  PlayerData::Account.Gold = Helper::GetBigNumberStr(12);
  Open();
  // Copies from before the recruit: the gold in the first is the yardstick for whether a stored
  // state has been paid for.
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::BattleInfo battle = PlayerData::Battle;
  // After each kill the stored state must be whole: either 12 gold and no soldier, or the gold
  // changed and one soldier. The comparison works both ways, so a free soldier fails as well as a
  // lost payment.
  const int kills = crash_test::KillAfterEachWrite([&] { panel->CallReserve(); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    EXPECT_EQ(Count(crash_test::Stored(battle).ReserveUnits, 10102), paid ? 1 : 0) << "paid " << paid;
  });
  // With no kill at all the check inside would not have run, and the test would pass without
  // proving anything.
  EXPECT_GE(kills, 1);
}

}  // namespace
