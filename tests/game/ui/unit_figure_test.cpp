// The menus' unit figure: its look by character, and the idle income it pays while it shows an
// owned unit.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "menu_main_fixture.h"
#include "killed_between_writes.h"

namespace {

using engine::GameObject;
using menu_main_test::MainMenuTest;

class UnitFigureTest : public MainMenuTest {};

TEST_F(UnitFigureTest, IdleIncomePaysWholeMinutesAndCarriesTheRestOver) {
  PlayerDataClass::Actor& goblin = Own(10101);
  const int64_t bought = goblin.ProfitTime;
  const uint32_t uid = goblin.UID;
  Start();
  const std::string perMinute = UIAnimateUnit::IncomePerMinute(10101, 0);
  EXPECT_EQ(perMinute, Helper::Mutiply(Helper::Reverse("1"), Helper::Reverse(ConfigTables::角色成长::Items[0].挂机收益)));
  UIAnimateUnit* figure = Figure();
  figure->SetCharacter(goblin);
  const std::string gold = PlayerData::Account.Gold;

  struct Step {
    double minutes;        // clock moved on before the frame
    int paidMinutes;       // minutes paid by this frame
  };
  const Step steps[] = {{59.0 / 60, 0}, {1.0 / 60, 1}, {2.5, 2}, {0.4, 0}, {0.1, 1}};
  int64_t paid = 0;
  std::string expected = gold;
  for (const Step& s : steps) {
    Minutes(s.minutes);
    test_ui::Frame();
    paid += s.paidMinutes;
    expected = Helper::Add(expected, Helper::Mutiply(perMinute, s.paidMinutes));
    EXPECT_EQ(PlayerData::Account.Gold, expected) << "after " << s.minutes << " min";
    EXPECT_EQ(PlayerData::Actors.Items.Find(goblin.UID)->ProfitTime, bought + paid * 60 * UIAnimateUnit::TimeValue);
  }
  // The label rose with the last amount; the account and the roster were saved with it.
  EXPECT_EQ(figure->m_GoldLabel->text, "+" + Helper::NumberToUnitNumber(perMinute));
  EXPECT_TRUE(figure->m_GoldObj->gameObject()->activeSelf());
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Account.Gold, expected);
  ASSERT_NE(PlayerData::Actors.Items.Find(uid), nullptr);
  EXPECT_EQ(PlayerData::Actors.Items.Find(uid)->ProfitTime, bought + paid * 60 * UIAnimateUnit::TimeValue);
}

// The income and the paid-up time it moves on are one write: no crash pays the same minutes twice.
TEST_F(UnitFigureTest, AKillBetweenTheWritesOfAPaymentNeverPaysTheSameMinutesTwice) {
  PlayerDataClass::Actor& goblin = Own(10101);
  const uint32_t uid = goblin.UID;
  Start();
  Figure()->SetCharacter(goblin);
  Minutes(3);
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::ActorInfo actors = PlayerData::Actors;
  const int kills = crash_test::KillAfterEachWrite([] { test_ui::Frame(); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    const bool moved = crash_test::Stored(actors).Items.Find(uid)->ProfitTime != actors.Items.Find(uid)->ProfitTime;
    EXPECT_EQ(moved, paid) << "paid " << paid;
  });
  EXPECT_GE(kills, 1);
}

TEST_F(UnitFigureTest, AClockSetBackPaysNothingUntilItPassesTheLastPaymentByAMinute) {
  PlayerDataClass::Actor& goblin = Own(10101);
  Start();
  Figure()->SetCharacter(goblin);
  const std::string gold = PlayerData::Account.Gold;
  Minutes(-30);
  test_ui::Seconds(1);
  Minutes(30.9);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, gold);
  Minutes(0.1);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, UIAnimateUnit::IncomePerMinute(10101, 0)));
}

// A paid-up time lost or damaged in the save (0, or a value before any real clock) pays nothing:
// the unit counts as paid up to now and earns from there.
TEST_F(UnitFigureTest, ADamagedPaidUpTimePaysNothingAndCountsFromNow) {
  for (int64_t saved : {int64_t{0}, INT64_MIN, int64_t{-5}, UIAnimateUnit::EarliestProfitTime() - 1}) {
    PlayerData::Actors.Items.Clear();
    PlayerDataClass::Actor& goblin = Own(10101);
    goblin.ProfitTime = saved;
    const uint32_t uid = goblin.UID;
    Start();
    Figure()->SetCharacter(goblin);
    const std::string gold = PlayerData::Account.Gold;
    engine::Log::Capture log;
    test_ui::Frame();
    EXPECT_EQ(PlayerData::Account.Gold, gold) << saved;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "had no valid paid-up time")) << saved;
    EXPECT_EQ(PlayerData::Actors.Items.Find(uid)->ProfitTime, engine::Clock::NowTicks());
    Minutes(1);
    test_ui::Frame();
    EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, UIAnimateUnit::IncomePerMinute(10101, 0))) << saved;
  }
}

// Only a figure given an owned unit pays, each minute once, and never for a unit that is gone.
TEST_F(UnitFigureTest, OnlyABoundFigurePaysAndAUnitGoneIsNotPaid) {
  PlayerDataClass::Actor& kept = Own(10102);
  PlayerDataClass::Actor& sold = Own(10101);
  Start();
  UIAnimateUnit* a = Figure();
  a->SetCharacter(kept);
  UIAnimateUnit* b = Figure();
  b->SetCharacter(kept);  // two figures of one unit still pay its minutes once
  UIAnimateUnit* offer = Figure();
  offer->SetCharacter(sold);
  offer->SetCharacter(10101, -1, "idle", true, true);  // reused by id (the free-soldier offer)
  EXPECT_FALSE(offer->IsBound());
  UIAnimateUnit* refused = Figure();
  refused->SetCharacter(kept);
  refused->SetCharacter(99, -1, "idle", true, false);  // an id the table lacks changes nothing
  EXPECT_TRUE(refused->IsBound());
  UIAnimateUnit* c = Figure();
  c->SetCharacter(sold);
  PlayerData::Actors.Items.Erase(sold.UID);
  const std::string gold = PlayerData::Account.Gold;
  Minutes(1);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, UIAnimateUnit::IncomePerMinute(10102, 0)));
  EXPECT_FALSE(c->IsBound());
  // Hidden, a figure pays nothing; shown again, it pays the minutes that passed.
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(false);
  refused->gameObject()->SetActive(false);
  Minutes(10);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, UIAnimateUnit::IncomePerMinute(10102, 0)));
  a->gameObject()->SetActive(true);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, Helper::Mutiply(UIAnimateUnit::IncomePerMinute(10102, 0), 11)));
}

TEST_F(UnitFigureTest, LookByCharacterAndBadgeByRace) {
  Start();
  UIAnimateUnit* figure = Figure();
  struct Case {
    int id;
    float badgeScale, badgeY;
  };
  for (const Case& c : {Case{10102, 0.3f, 30}, Case{10122, 0.4f, 50}, Case{10111, 0.4f, 50}}) {
    figure->SetCharacter(c.id, -1, Helper::GetTrainningAnimationName(c.id), true, true);
    const auto& row = ConfigTables::角色::Items[c.id];
    EXPECT_EQ(figure->ActorId, c.id);
    EXPECT_FLOAT_EQ(figure->gameObject()->GetComponent<engine::RectTransform>()->size().y, row.UI高) << c.id;
    EXPECT_FLOAT_EQ(figure->SkeletonGraphic()->transform().localScale().x,
                    row.UI缩放 * UIController::Instance().CharacterFigureScale(c.id)) << c.id;
    EXPECT_EQ(figure->SkeletonGraphic()->skeleton().skinName(), std::to_string(c.id));
    EXPECT_FLOAT_EQ(figure->m_LvObj->transform().localScale().x, c.badgeScale) << c.id;
    EXPECT_FLOAT_EQ(figure->m_LvObj->anchoredPosition().y, c.badgeY) << c.id;
    EXPECT_EQ(figure->SkeletonGraphic()->state().GetCurrent(0)->animationName(), Helper::GetTrainningAnimationName(c.id));
  }
  figure->SetLvLabel(4);
  EXPECT_EQ(figure->m_LvLabel->text, "5");

  // A type whose menu animation is an empty name stands idle; one without a skeleton or a row
  // keeps the figure as it was.
  figure->SetCharacter(10123, -1, Helper::GetTrainningAnimationName(10123), true, false);
  EXPECT_EQ(figure->SkeletonGraphic()->state().GetCurrent(0)->animationName(), "idle");
  EXPECT_FALSE(figure->m_LvObj->gameObject()->activeSelf());
  engine::Log::Capture log;
  figure->SetCharacter(10104, -1, "idle", true, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "can not find character animation=10104"));
  figure->SetCharacter(99, -1, "idle", true, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "invalid character id=99"));
  EXPECT_EQ(figure->ActorId, 10104);
  EXPECT_EQ(figure->SkeletonGraphic()->skeletonData()->name(), "Troll");
  EXPECT_EQ(figure->SkeletonGraphic()->skeleton().skinName(), "10123");
}

// A goblin and an ogre alike fit a holder by their longer side, an enemy wears its own skin, and
// a fallen soldier holds its lying pose until the figure shows something else.
TEST_F(UnitFigureTest, FitsAHolderWearsAnEnemySkinAndHoldsAPose) {
  Start();
  UIAnimateUnit* figure = Figure();
  for (int id : {10101, 10111}) {
    figure->SetCharacter(id, -1, "idle", true, false);
    figure->FitInside({400, 200});
    const engine::Vector2 size = figure->gameObject()->GetComponent<engine::RectTransform>()->size();
    const float scale = figure->transform().localScale().x;
    EXPECT_LE(size.x * scale, 400.01f) << id;
    EXPECT_NEAR(size.y * scale, 200, 0.01f) << id;
  }
  // A figure placed by content fits its size by itself, whatever it is given next.
  figure->FitSize = {300, 250};
  figure->SetCharacter(10111, -1, "idle", true, false);
  EXPECT_NEAR(310 * figure->transform().localScale().x, 250, 0.01f);
  figure->SetCharacter(10101, -1, "idle", true, false);
  EXPECT_NEAR(150 * figure->transform().localScale().x, 250, 0.01f);
  figure->UseSkinOf(101);  // an enemy shown through its player-side type
  EXPECT_EQ(figure->SkeletonGraphic()->skeleton().skinName(), "101");
  figure->UseSkinOf(99);  // no such skin: the look stays
  EXPECT_EQ(figure->SkeletonGraphic()->skeleton().skinName(), "101");
  figure->FitSize = {0, 0};

  figure->SetCharacter(10101, -1, "dead", false, false);
  figure->HoldPoseAt(1.0f);
  test_ui::Seconds(3);
  EXPECT_LT(figure->SkeletonGraphic()->state().GetCurrent(0)->trackTime(), 1.1f);
  figure->SetCharacter(10102, -1, "dead", false, false);
  test_ui::Seconds(3);
  EXPECT_GT(figure->SkeletonGraphic()->state().GetCurrent(0)->trackTime(), 2.5f);
}

TEST_F(UnitFigureTest, DragsOnlyWhenAllowedAndTheHandlerDecides) {
  Start();
  UIAnimateUnit* figure = Figure();
  GameObject* layer = engine::CreateUIObject("DragLayer", canvas);
  figure->SetLayers(canvas, layer);
  int ends = 0;
  figure->DragEnds = [&](UIAnimateUnit& f, engine::PointerEventData&) {
    ++ends;
    f.transform().SetParent(&f.OriginalParent->transform(), true);
    f.transform().setPosition(f.OriginalPosition);
  };
  engine::PointerEventData e;
  e.position = {300, 200};
  const engine::Vector3 start = figure->transform().position();
  figure->OnBeginDrag(e);
  figure->OnDrag(e);
  figure->OnEndDrag(e);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(figure->transform().position().x, start.x);

  figure->AllowDrag = true;
  figure->OnBeginDrag(e);
  EXPECT_EQ(figure->transform().parent(), &layer->transform());
  figure->OnDrag(e);
  EXPECT_FLOAT_EQ(figure->transform().position().x, 300);
  figure->OnEndDrag(e);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(figure->transform().parent(), &canvas->transform());
  EXPECT_FLOAT_EQ(figure->transform().position().x, start.x);
}

}  // namespace
