/*
 * Drives the chapter map from the row of chapters to a page of stage icons, on to the stage card
 * and into the battle scene. The fixture builds ten chapters of ten stages by hand, and the tests
 * find icons and locks by child position, so the order in which children are created matters.
 * PlayerData's StageLv, the highest stage cleared, decides what is open; tests set it before
 * opening the screen. The last tests leave the shipped table aside and feed the enemy and effect
 * lists with rows of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_menu_fixture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/core/services/device_info.h"
#include "game/ui/menus/panel_chapter.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_stage_detail.h"
#include "game/ui/menus/stage_effects.h"

namespace {

using board_test::BoardMenuTest;
using engine::GameObject;

// One chapter takes 300 + 20 = 320 units of the row, the step by which the expected scroll
// positions below are worked out.
constexpr float kCell = 300, kSpacing = 20;

class ChapterMapTest : public BoardMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects& l1, UIController::Objects&) override {
    GameObject* mainObject = Child(canvas, "Main", {1920, 1080});
    mainObject->AddComponent<Panel_Main>();
    l1.emplace_back(mainObject);
    GameObject* screen = Child(canvas, "Chapter", {1920, 1080});
    chapter = screen->AddComponent<Panel_Chapter>();
    l1.emplace_back(screen);

    GameObject* row = Child(screen, "Row", {1600, 300});
    engine::ScrollRect* scroll = row->AddComponent<engine::ScrollRect>();
    GameObject* content = Child(row, "Content", {3200, 300});
    scroll->content = content->GetComponent<engine::RectTransform>();
    engine::GridLayoutGroup* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, 300};
    grid->spacing = {kSpacing, 0};
    // The label is created before the lock, which makes the lock child 1 of its button; Lock()
    // relies on that order.
    for (int k = 0; k < 10; ++k) {
      GameObject* button = Child(content, "Chapter" + std::to_string(k + 1));
      button->AddComponent<engine::Button>();
      AddText(button, "Label");
      Child(button, "Lock");
    }
    chapter->m_ScrollChapters = scroll;
    chapter->m_GridLayoutGroup = grid;

    GameObject* pages = Child(screen, "StageIcons", {1920, 1080});
    // Stages carry no number here: a stage is known by its page and its place on the page, so both
    // loops must run in stage order.
    for (int p = 0; p < 10; ++p) {
      GameObject* page = Child(pages, "Page" + std::to_string(p + 1), {1920, 1080});
      for (int j = 0; j < 10; ++j) {
        GameObject* icon = Child(page, "Stage", {80, 80}, {-700.0f + j * 150.0f, 0});
        icon->AddComponent<engine::Image>();
        icon->AddComponent<engine::Button>();
        AddText(icon, "Label");
      }
    }
    chapter->m_StageIcons = pages;
    chapter->m_StageCursor = Child(screen, "Cursor");

    GameObject* cardObject = Child(screen, "StageDetail", {1000, 700});
    card = cardObject->AddComponent<Panel_StageDetail>();
    card->m_StageTitle = AddText(cardObject, "Title");
    card->m_StageInfo = Child(cardObject, "Info");
    card->m_StageName = AddText(card->m_StageInfo.Get(), "Name");
    card->m_StageDesp = AddText(card->m_StageInfo.Get(), "Desc");
    GameObject* heads = Child(card->m_StageInfo.Get(), "Heads", {800, 200});
    card->m_ScrollContent = heads->AddComponent<engine::ScrollRect>();
    card->m_ScrollContent->content = Child(heads, "Content", {0, 200})->GetComponent<engine::RectTransform>();
    GameObject* head = Template("Head");
    head->AddComponent<engine::Button>();
    Panel_StageEnemyHead* h = head->AddComponent<Panel_StageEnemyHead>();
    h->m_AttributeCountLable = AddText(head, "Count");
    card->m_EnemyHeadPrefab = head;
    card->m_Btn_EnemyClose = Child(cardObject, "EnemyClose");
    GameObject* enemySide = Child(cardObject, "Enemy", {1000, 700});
    enemy = enemySide->AddComponent<Panel_StageEnemy>();
    enemy->m_EnemyName = AddText(enemySide, "Name");
    enemy->m_AttributesCountLabel = AddText(enemySide, "Total");
    GameObject* group = Child(enemySide, "Effects");
    // Two rows of four cells, fewer rows than some effect lists need. The tests read the effect's
    // name from cell 2 and its amount from cell 3.
    for (int r = 0; r < 2; ++r) {
      GameObject* effectRow = Child(group, "Row");
      for (int c = 0; c < 4; ++c) AddText(effectRow, "Cell" + std::to_string(c));
    }
    enemy->m_GroupTransform = group;
    card->m_EnemyDetail = enemy;
    chapter->m_StageDetail = card;
  }

  // Finds the icon of a stage counted from 1. Stage 37 gives 36 / 10 = page 3 and 36 % 10 = child
  // 6, both counted from 0; without the - 1, stage 10 would land on the second page.
  GameObject* Icon(int stage) const {
    GameObject* page = chapter->m_StageIcons->transform().GetChild(static_cast<size_t>((stage - 1) / 10))->gameObject();
    return page->transform().GetChild(static_cast<size_t>((stage - 1) % 10))->gameObject();
  }
  GameObject* Lock(int chapterNumber) const {
    return chapter->m_ScrollChapters->content->transform().GetChild(static_cast<size_t>(chapterNumber - 1))->GetChild(1)->gameObject();
  }
  // Shows the screen with a 0.2 s fade and steps 0.3 s, or 15 frames, so the fade is over before a
  // test looks at anything.
  void Open() {
    UIController::Instance().ShowPanel<Panel_Chapter>(0.2f, {}, UIController::HideParentType::Immediately);
    test_ui::Seconds(0.3f);
  }

  Panel_Chapter* chapter = nullptr;
  Panel_StageDetail* card = nullptr;
  Panel_StageEnemy* enemy = nullptr;
  bool battleLoaded = false;
};

TEST_F(ChapterMapTest, TheStagesOpenUpToOnePastTheHighestCleared) {
  struct Case {
    int stageLv;
    float rowX;
    int lastOpenChapter;
    int nextStage;  // -1: every stage cleared
  };
  // With 55 stages cleared, stage 56 is next. It lies in chapter 6, so the row scrolls by five
  // steps, to -5 * 320 = -1600. With all 100 cleared, the row stops at chapter 10 and no stage is
  // next.
  const Case cases[] = {{0, 0, 1, 1}, {9, 0, 1, 10}, {10, -(kCell + kSpacing), 2, 11}, {55, -5 * (kCell + kSpacing), 6, 56},
                        {100, -9 * (kCell + kSpacing), 10, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stageLv);
    PlayerData::Account.StageLv = c.stageLv;
    Open();
    EXPECT_FLOAT_EQ(chapter->m_ScrollChapters->content->anchoredPosition().x, c.rowX);
    for (int k = 2; k <= 10; ++k) EXPECT_EQ(Lock(k)->activeSelf(), k > c.lastOpenChapter) << k;
    const int before = chapter->currChapter;
    // In the last case this asks for chapter 11, which does not exist, and that must be refused in
    // the same way.
    chapter->ShowChapter(c.lastOpenChapter + 1);  // a locked chapter does nothing
    EXPECT_EQ(chapter->currChapter, before);
    chapter->ShowChapter(c.lastOpenChapter);
    ASSERT_TRUE(chapter->ChapterPageShown());
    // Covers the ten stages of the last open chapter: for chapter 6 that is 51 to 60, of which 51
    // to 55 are cleared, 56 is next and 57 to 60 are locked.
    for (int s = 10 * c.lastOpenChapter - 9; s <= 10 * c.lastOpenChapter; ++s) {
      const int expected = c.nextStage == -1 || s < c.nextStage ? Panel_Chapter::Cleared
                           : s == c.nextStage                   ? Panel_Chapter::Next
                                                                : Panel_Chapter::Locked;
      EXPECT_EQ(chapter->IconTypeOf(Icon(s)), expected) << s;
    }
    EXPECT_EQ(chapter->m_StageCursor->activeSelf(), c.nextStage != -1);
    // The cases share one scene, and an open page would show again on the next visit; going back
    // makes the next case start from the row.
    chapter->OnBackwardClick();
  }
}

TEST_F(ChapterMapTest, IconsCarryTheirStageNumberAndBossStagesAreLarger) {
  PlayerData::Account.StageLv = 3;
  Open();
  chapter->ShowChapter(1);
  EXPECT_EQ(Icon(7)->GetComponentInChildren<engine::Text>()->text, "7");
  // Stage 37 is on a page that has not been opened, so the search has to include inactive objects.
  EXPECT_EQ(Icon(37)->GetComponentInChildren<engine::Text>(true)->text, "37");
  // The size goes by the place on the page: stage 14 is as large as stage 4, and stage 12 as small
  // as stage 2.
  for (int s : {1, 4, 7, 10, 14}) EXPECT_FLOAT_EQ(Icon(s)->transform().localScale().x, 2) << s;
  for (int s : {2, 3, 5, 12}) EXPECT_FLOAT_EQ(Icon(s)->transform().localScale().x, 1.2f) << s;
  EXPECT_FLOAT_EQ(chapter->m_StageCursor->transform().localScale().x, 1.6f);  // stage 4, a boss stage, is next
  // Stage 2 is already cleared but can still be picked. The cursor moves to it and shrinks from
  // 1.6 to 1, its size on an ordinary stage.
  Icon(2)->GetComponent<engine::Button>()->Press();
  EXPECT_FLOAT_EQ(chapter->m_StageCursor->transform().localScale().x, 1);
}

TEST_F(ChapterMapTest, AnOpenStageOpensItsCardAndALockedOneNothing) {
  Open();
  chapter->ShowChapter(1);
  // A new player has cleared nothing, so only stage 1 is open and pressing stage 2 must leave the
  // card hidden.
  Icon(2)->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(card->gameObject()->activeSelf());
  Icon(1)->GetComponent<engine::Button>()->Press();
  test_ui::Seconds(0.3f);
  ASSERT_TRUE(card->gameObject()->activeSelf());
  EXPECT_EQ(card->StageId, 1);
  EXPECT_EQ(card->m_StageTitle->text, Language::GetValue("Level_name_1"));
  EXPECT_EQ(card->m_StageName->text, Language::GetValue("Level_name_1"));
  EXPECT_EQ(card->m_StageDesp->text, Language::GetValue("Level_name_TXT_1"));
  // The shipped stages name no enemies: no head row.
  EXPECT_FALSE(card->m_ScrollContent->gameObject()->activeSelf());
  EXPECT_TRUE(card->m_StageInfo->activeSelf());
}

TEST_F(ChapterMapTest, BackGoesFromAPageToTheRowAndFromTheRowToTheMainMenu) {
  Open();
  chapter->ShowChapter(1);
  chapter->OnBackwardClick();
  EXPECT_FALSE(chapter->ChapterPageShown());
  EXPECT_TRUE(chapter->m_ScrollChapters->gameObject()->activeSelf());
  EXPECT_FALSE(chapter->m_StageCursor->activeSelf());
  chapter->OnBackwardClick();
  test_ui::Seconds(1.6f);
  // Checked first because the next line compares two pointers, which would also be equal if both
  // were null.
  EXPECT_NE(UIController::Instance().GetPanel<Panel_Main>(), nullptr);
  EXPECT_EQ(UIController::Instance().lastPanel(), UIController::Instance().GetPanel<Panel_Main>());
  EXPECT_FALSE(chapter->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(camera_->transform().position().x, UIController::kCameraCenterX);
  // The chapter last opened shows again on the next visit.
  Open();
  EXPECT_EQ(chapter->currChapter, 1);
  EXPECT_TRUE(chapter->ChapterPageShown());
}

TEST_F(ChapterMapTest, StartLoadsTheBattleOnlyForAnOpenStage) {
  // An empty scene takes the place of the battle and only notes that it was loaded.
  engine::SceneManager::Register("Battle", [this](engine::Scene&) { battleLoaded = true; });
  PlayerData::Account.StageLv = 1;
  PlayerData::Account.Gold = Helper::GetBigNumberStr(4321);
  card->ShowStage(3);  // reachable only by a card opened past the open stages
  card->OnStartClick();
  // A scene change is carried out while a frame is stepped, so without this frame the check below
  // would pass even if the load had been asked for.
  test_ui::Frame();
  EXPECT_FALSE(battleLoaded);
  // With one stage cleared, stage 2 is the highest open one. Starting it also records the stage
  // and the gold held before the battle, in the same stored form as the account.
  card->ShowStage(2);
  card->OnStartClick();
  EXPECT_EQ(PlayerData::CurrStageLv, 2);
  EXPECT_EQ(PlayerData::BeforeBattleGold, PlayerData::Account.Gold);
  test_ui::Frame();
  EXPECT_TRUE(battleLoaded);
}

TEST_F(ChapterMapTest, AStageMissingFromTheTableLeavesTheCardAsItWas) {
  // Gives the card a known stage to keep; the failed call must leave StageId at 2.
  card->ShowStage(2);
  engine::Log::Capture log;
  card->ShowStage(999);
  EXPECT_EQ(card->StageId, 2);
  EXPECT_TRUE(log.Contains("stage id error, can not find id = 999 in stage table"));
}

// A stage row of our own, since the shipped stages name no enemies.
ConfigData::关卡Data Stage(const std::string& enemies, const std::string& effects) {
  // The constructor takes the effects before the enemies, the reverse of this helper's parameters.
  // The id 77 is the one that the expected log messages name.
  return ConfigData::关卡Data(77, 0, "Level_name_1", "Level_name_TXT_1", "", "99", effects, enemies, 0);
}

TEST_F(ChapterMapTest, EnemyHeadsSumTheStageEffectsThatStrengthenThem) {
  // Entries are separated by #, each an effect id and an amount. Enemy 101 is strengthened by 1011
  // and 1013, 2 + 3 = 5, enemy 102 by 1021 alone, and enemy 103 by none.
  const auto stage = Stage("101;102", "1011,2#1013,3#1021,1");
  EXPECT_EQ(stage_effects::EnemyIds(stage), (std::vector<int>{101, 102}));
  EXPECT_EQ(Panel_StageDetail::GetAttributeCount(101, stage), 5);
  EXPECT_EQ(Panel_StageDetail::GetAttributeCount(102, stage), 1);
  EXPECT_EQ(Panel_StageDetail::GetAttributeCount(103, stage), 0);

  enemy->gameObject()->SetActive(true);
  enemy->Init(101, stage);
  EXPECT_EQ(enemy->m_EnemyName->text, Language::GetValue("Object_101"));
  EXPECT_EQ(enemy->m_AttributesCountLabel->text, "5");
  GameObject* rows = enemy->m_GroupTransform.Get();
  EXPECT_EQ(rows->transform().GetChild(0)->GetChild(3)->gameObject()->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(rows->transform().GetChild(1)->GetChild(3)->gameObject()->GetComponent<engine::Text>()->text, "3");
  EXPECT_EQ(rows->transform().GetChild(1)->GetChild(2)->gameObject()->GetComponent<engine::Text>()->text,
            Language::GetValue("Buff_1003"));
  // More effects than rows: the extra ones still count.
  enemy->Init(101, Stage("101", "1011,2#1013,3#1011,4"));
  // 2 + 3 + 4 = 9, although only the first two effects have a row to appear in.
  EXPECT_EQ(enemy->m_AttributesCountLabel->text, "9");
}

TEST_F(ChapterMapTest, MalformedStageListsAreLoggedAndCountNothing) {
  struct Case {
    const char* effects;
    int count;
    const char* log;
  };
  // What a bad entry costs depends on the part that is wrong. An unreadable or unknown effect id
  // drops the whole list, so the good 1011,2 behind it counts nothing. An unreadable amount drops
  // only its own entry, and the 2 behind it still counts. A plain 0 means no effects and is no
  // error.
  const Case cases[] = {
      {"x,2#1011,2", 0, "关卡配置表里特效信息配置不对，关卡ID:77"},
      {"9999,2#1011,2", 0, "特效配置表里没有这个ID:9999"},
      {"1011,x#1011,2", 2, "关卡配置表里特效信息配置不对，关卡ID:77"},
      {"0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effects);
    engine::Log::Capture log;
    EXPECT_EQ(Panel_StageDetail::GetAttributeCount(101, Stage("101", c.effects)), c.count);
    if (*c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
  }
  // One bad id makes the whole enemy list fail, with no value returned. A list of 0 is different:
  // it is valid and holds no enemies, so callers have to tell the two apart.
  EXPECT_FALSE(stage_effects::EnemyIds(Stage("101;bad", "0")).has_value());
  EXPECT_TRUE(stage_effects::EnemyIds(Stage("0", "0"))->empty());
}

}  // namespace
