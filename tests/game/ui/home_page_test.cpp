// The home page: the squad row built from the roster, the hourly income line, the pointers, and
// idle income paid through the row's figures.
#include <gtest/gtest.h>

#include "game/core/helper.h"
#include "menu_main_fixture.h"

namespace {

using engine::GameObject;
using menu_main_test::MainMenuTest;

class HomePageTest : public MainMenuTest {
 protected:
  void ShowHome() {
    home->Show(0);
    test_ui::Frame();
    test_ui::Frame();
  }
};

// Each figure takes 0.8 of its holder's width, the row centred; a row over 1200 wide shrinks as a
// whole (not below 0.55), and only then do the steps narrow.
TEST_F(HomePageTest, TheRowGivesEachFigureItsWidthWithinAtMost1200AndStatesTheIncomePerHour) {
  struct Case {
    std::vector<uint32_t> units;
    std::vector<float> xs;  // row-local centres, right to left
    float rowScale;
  };
  const std::vector<uint32_t> goblins(20, 10101), ogres(20, 10111);
  const float ogreStep = 232 * (1200.0f / 4640) / 0.55f;
  const Case cases[] = {
      {{10101, 10102, 10101}, {92, 0, -92}, 1},
      {{10101, 10111, 10121}, {186.8f, 24.8f, -162}, 1},  // a goblin, an ogre and a troll side by side
      {goblins, {874, 782, 690}, 1200.0f / 1840},
      {ogres, {20 * ogreStep / 2 - ogreStep / 2, 20 * ogreStep / 2 - ogreStep * 1.5f}, 0.55f},
      {{}, {}, 1},
  };
  for (const Case& c : cases) {
    PlayerData::Actors.Items.Clear();
    std::string perMinute = "0";
    for (uint32_t id : c.units) {
      Own(id);
      perMinute = Helper::Add(perMinute, UIAnimateUnit::IncomePerMinute(static_cast<int>(id), 0));
    }
    Start();
    ShowHome();
    std::vector<UIAnimateUnit*> figures = RowFigures();
    ASSERT_EQ(figures.size(), c.units.size());
    std::vector<float> xs;
    float lastFeet = 1;
    for (UIAnimateUnit* f : figures) {  // in drawing order: the lowest feet last, in front
      xs.push_back(f->transform().localPosition().x);
      const float feet = f->transform().localPosition().y - f->gameObject()->GetComponent<engine::RectTransform>()->size().y / 2;
      EXPECT_TRUE(feet >= -120 && feet < 0) << feet;
      EXPECT_LE(feet, lastFeet);
      lastFeet = feet;
      EXPECT_TRUE(f->IsBound());
    }
    std::sort(xs.rbegin(), xs.rend());
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 0.01f) << c.units.size() << " units, figure " << i;
    EXPECT_FLOAT_EQ(row->transform().localScale().x, c.rowScale) << c.units.size();
    EXPECT_EQ(home->m_ProfitGoldText->text, Panel_Home::IncomeLine(Helper::NumberToUnitNumber(Helper::Mutiply(perMinute, 60))));
  }
  EXPECT_EQ(home->m_ProfitGoldText->text, "Gold Reward <color=#26961B>0</color> / h");
}

// The row is rebuilt on every show from the roster itself, so showing it again never pays the
// same minutes twice: each unit pays each minute once.
TEST_F(HomePageTest, RebuildingTheRowPaysEachMinuteOnce) {
  for (int i = 0; i < 3; ++i) Own(10101);
  Start();
  ShowHome();
  const std::string gold = PlayerData::Account.Gold;
  Minutes(0.5);
  ShowHome();
  Minutes(0.4);
  ShowHome();
  EXPECT_EQ(PlayerData::Account.Gold, gold);
  Minutes(0.2);
  test_ui::Frame();
  ShowHome();
  test_ui::Frame();
  const std::string perMinute = UIAnimateUnit::IncomePerMinute(10101, 0);
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, Helper::Mutiply(perMinute, 3)));
  // Ten minutes away (another page: the figures are hidden) pay ten minutes each at the return.
  home->Hide(0);
  test_ui::Frame();
  test_ui::Frame();
  Minutes(10);
  test_ui::Frame();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, Helper::Mutiply(perMinute, 3)));
  ShowHome();
  EXPECT_EQ(PlayerData::Account.Gold, Helper::Add(gold, Helper::Mutiply(perMinute, 33)));
}

// While the page is hidden its figures are back in the shared pool; one that another screen took
// meanwhile is left alone when the page fades in again.
TEST_F(HomePageTest, AFigureAnotherScreenTookIsNotSwitchedByThePagesFades) {
  for (int i = 0; i < 3; ++i) Own(10101);
  Start();
  ShowHome();
  home->Hide(0);
  test_ui::Frame();
  test_ui::Frame();
  UIAnimateUnit* taken = Figure();  // the first free figure: one of the row's
  taken->SetCharacter(10102, -1, "idle", true, false);
  GameObject* elsewhere = taken->transform().parent()->gameObject();
  ASSERT_NE(elsewhere, row);
  home->Show(0.2f);
  EXPECT_TRUE(taken->gameObject()->activeSelf());  // not switched off by the fade's start
  test_ui::Seconds(0.3f);
  EXPECT_TRUE(taken->gameObject()->activeSelf());
  EXPECT_EQ(taken->transform().parent()->gameObject(), elsewhere);
  EXPECT_EQ(RowFigures().size(), 3u);
  home->Hide(0.2f);
  EXPECT_TRUE(taken->gameObject()->activeSelf());  // nor by its fade-out
}

TEST_F(HomePageTest, PointersFollowTheFirstMergeAndTheFirstAircraftUpgrade) {
  struct Case {
    int history10101;  // -1: no entry
    int stageLv, planeLevel;
    bool merge, upgrade;
  };
  const Case cases[] = {
      {0, 1, 0, true, false},
      {1, 2, 0, false, true},
      {-1, 2, 1, false, false},
      {0, 5, 3, true, false},
  };
  for (const Case& c : cases) {
    PlayerData::Actors.HistoryLevel.Clear();
    if (c.history10101 >= 0) PlayerData::Actors.HistoryLevel.Set(10101, static_cast<uint32_t>(c.history10101));
    PlayerData::Account.StageLv = c.stageLv;
    PlayerData::Planes.Items.Find(1)->level = c.planeLevel;
    Start();
    ShowHome();
    EXPECT_EQ(mergePointer->gameObject()->activeSelf(), c.merge) << c.history10101 << " " << c.stageLv;
    EXPECT_EQ(upgradePointer->gameObject()->activeSelf(), c.upgrade) << c.history10101 << " " << c.stageLv;
  }
}

}  // namespace
