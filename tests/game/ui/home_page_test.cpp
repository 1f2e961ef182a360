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

TEST_F(HomePageTest, TheRowSpreadsOverAtMost1200AndStatesTheIncomePerHour) {
  struct Case {
    int units;
    float firstX, step;
  };
  for (const Case& c : {Case{6, 240, 80}, Case{20, 600, 60}, Case{0, 0, 0}}) {
    PlayerData::Actors.Items.Clear();
    for (int i = 0; i < c.units; ++i) Own(i % 2 ? 10102 : 10101);
    Start();
    ShowHome();
    std::vector<UIAnimateUnit*> figures = RowFigures();
    ASSERT_EQ(figures.size(), static_cast<size_t>(c.units));
    EXPECT_FLOAT_EQ(home->AllWidth, c.units * c.step);
    std::vector<float> xs;
    for (UIAnimateUnit* f : figures) {
      xs.push_back(f->transform().localPosition().x);
      const float y = f->transform().localPosition().y;
      EXPECT_TRUE(y >= -120 && y < 0) << y;
      EXPECT_TRUE(f->IsBound());
    }
    std::sort(xs.rbegin(), xs.rend());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.firstX - c.step * static_cast<float>(i)) << c.units;
    const std::string perHour = Helper::Mutiply(Helper::Mutiply(UIAnimateUnit::IncomePerMinute(10101, 0), c.units), 60);
    EXPECT_EQ(home->m_ProfitGoldText->text, Panel_Home::IncomeLine(Helper::NumberToUnitNumber(perHour)));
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
