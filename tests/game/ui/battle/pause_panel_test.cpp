// The pause overlay: time stands still while it shows, resume lets it run, exit leaves with no
// reward; the heads are built once and the card counts the stage's effects on its kind.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/battle/pause_panel.h"
#include "tests/game/ui/battle/battle_ui_fixture.h"

namespace {

// Only the effects and the enemy kinds vary. Effects are "id,level" pairs joined by #, kinds are
// joined by semicolons, and the id 77 is what the log message below names.
ConfigData::关卡Data StageRow(std::string effects, std::string kinds) {
  return ConfigData::关卡Data(77, 0, "Level_name_1", "Level_desc_1", "1", "0", std::move(effects), std::move(kinds), 0);
}

// Kind 101 is touched by effects 1011 and 1012, so 3 + 4 = 7; kind 102 only by 1021, so 2. An
// effects text of "0" means none.
TEST(PauseEffects, TheStageEffectsOnAKindAreSummed) {
  const auto row = StageRow("1011,3#1021,2#1012,4", "101;102");
  EXPECT_EQ(PausePanel::GetAttributeCount(101, row), 7);
  EXPECT_EQ(PausePanel::GetAttributeCount(102, row), 2);
  EXPECT_EQ(PausePanel::GetAttributeCount(103, row), 0);
  EXPECT_EQ(PausePanel::GetAttributeCount(101, StageRow("0", "101")), 0);
  engine::Log::Capture log;
  // One unreadable pair voids the whole count: the result is 0, not the 3 of the good pair before
  // it. An id the effect table lacks does the same, and each case logs its own message.
  EXPECT_EQ(PausePanel::GetAttributeCount(101, StageRow("1011,3#x,1", "101")), 0);
  EXPECT_TRUE(log.Contains("关卡配置表里特效信息配置不对，关卡ID:77"));
  EXPECT_EQ(PausePanel::GetAttributeCount(101, StageRow("1011,3#999999,1", "101")), 0);
  EXPECT_TRUE(log.Contains("特效配置表里没有这个ID:999999"));
}

// Puts the overlay together by hand with just the parts these tests touch, and hangs it on sm so
// that sm->ShowPausePanel() can open it.
class PauseTest : public battle_ui_test::BattleUiFixture {
 protected:
  void Build() override {
    BattleUiFixture::Build();
    engine::GameObject* root = engine::GameObject::Create("PausePanel");
    pause = root->AddComponent<PausePanel>();
    engine::GameObject* info = engine::GameObject::Create("StageInfo", root);
    engine::GameObject* row = engine::GameObject::Create("Enemies", info);
    row->AddComponent<engine::RectTransform>();
    // The template sits under the root, not in the row, so the row's children are the built heads
    // alone. It is switched off because only its copies are meant to show.
    engine::GameObject* head = engine::GameObject::Create("Head", root);
    head->AddComponent<EnemyHead>()->m_AttributeCountLable = head->AddComponent<engine::Text>();
    head->SetActive(false);
    engine::GameObject* cardObject = engine::GameObject::Create("Card", root);
    card = cardObject->AddComponent<EnemyInfoPanel>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* line = engine::GameObject::Create("Row" + std::to_string(i), cardObject);
      // An object and its label are added together, so one index serves both lists.
      card->m_AttributesObjs.emplace_back(line);
      card->m_AttributesLvs.emplace_back(line->AddComponent<engine::Text>());
    }
    card->m_AttributesCountLabel = engine::GameObject::Create("Count", cardObject)->AddComponent<engine::Text>();
    pause->m_StageInfoPanel = info;
    pause->m_EnemiesParent = row;
    pause->m_EnemyHeadPrefab = head;
    pause->m_EnemyInfoPanel = card;
    sm->m_PausePanel = pause;
    root->SetActive(false);
  }
  PausePanel* pause = nullptr;
  EnemyInfoPanel* card = nullptr;
};

TEST_F(PauseTest, TimeStandsStillUntilResumeEvenWhenAnEventEnds) {
  PlayerData::CurrStageLv = 1;
  sm->ShowPausePanel();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const double t = engine::Time::time();
  test_ui::Seconds(1);
  // The end of a list must not restart time while the overlay is open; only resume may.
  sm->OnEventsDone();  // a scripted list ending under the overlay
  test_ui::Seconds(1);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Exact equality is right here: at a time scale of 0 a frame adds nothing to the clock.
  EXPECT_EQ(engine::Time::time(), t);
  pause->OnResumeBtnClick();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
}

TEST_F(PauseTest, ExitLeavesWithoutPayingOrSaving) {
  PlayerData::CurrStageLv = 1;
  const std::string gold = PlayerData::Account.Gold;
  const int stageLv = PlayerData::Account.StageLv;
  // This gold was picked up in the battle but not yet paid, so the account must stay as it was.
  sm->GoldValue = 500;
  sm->ShowPausePanel();
  pause->OnExitBtnClick();
  test_ui::Frame();
  EXPECT_EQ(afterBattle, 1);
  EXPECT_EQ(PlayerData::Account.Gold, gold);
  EXPECT_EQ(PlayerData::Account.StageLv, stageLv);
  // Time has to run again after leaving, or the next scene would stand still.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseTest, HeadsAreBuiltOnceAndTheCardListsItsKindsEffects) {
  PlayerData::CurrStageLv = 1;
  sm->ShowPausePanel();
  const auto stage = StageRow("1011,3#1021,2#1012,4", "101;102;110");
  pause->ShowEnemyHeads(stage);
  engine::Transform& heads = pause->m_EnemiesParent->transform();
  ASSERT_EQ(heads.childCount(), 3u);
  EXPECT_EQ(heads.GetChild(0)->gameObject()->GetComponent<EnemyHead>()->m_AttributeCountLable->text, "7");
  EXPECT_EQ(heads.GetChild(1)->gameObject()->GetComponent<EnemyHead>()->m_AttributeCountLable->text, "2");
  // A second call with the same stage must not add another three heads.
  pause->ShowEnemyHeads(stage);
  EXPECT_EQ(heads.childCount(), 3u);
  // Three heads would need only 600, so the row keeps its fixed width of 1650.
  EXPECT_FLOAT_EQ(pause->m_EnemiesParent->GetComponent<engine::RectTransform>()->sizeDelta().x, 1650.0f);

  heads.GetChild(0)->gameObject()->GetComponent<EnemyHead>()->OnShowInfoBtnClick();
  EXPECT_TRUE(card->gameObject()->activeSelf());
  EXPECT_FALSE(pause->m_StageInfoPanel->activeSelf());
  EXPECT_EQ(card->EnemyId(), 101);
  EXPECT_EQ(card->m_AttributesCountLabel->text, "7");
  EXPECT_TRUE(card->m_AttributesObjs[0]->activeSelf());
  EXPECT_TRUE(card->m_AttributesObjs[1]->activeSelf());
  // The card fills its rows from the top with the effects on its own kind. The pair 1021,2 between
  // the two belongs to kind 102 and leaves no gap, so the third row stays off.
  EXPECT_FALSE(card->m_AttributesObjs[2]->activeSelf());
  EXPECT_EQ(card->m_AttributesLvs[0]->text, "3");
  EXPECT_EQ(card->m_AttributesLvs[1]->text, "4");
  card->OnCloseBtnClick();
  EXPECT_TRUE(pause->m_StageInfoPanel->activeSelf());
  EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(PauseTest, MoreThanEightKindsScrollInARowTwoHundredPerHead) {
  sm->ShowPausePanel();
  // Nine entries at 200 each make 1800, more than the fixed 1650. Kind 101 is listed twice and
  // counts twice.
  pause->ShowEnemyHeads(StageRow("0", "101;102;103;111;112;121;122;123;101"));
  EXPECT_FLOAT_EQ(pause->m_EnemiesParent->GetComponent<engine::RectTransform>()->sizeDelta().x, 1800.0f);
}

}  // namespace
