// The merge board (with soldiers, its merge and sell dialogs), the chapter map and its stage card,
// the training screen and the barracks drawn in a window under SDL's offscreen video driver,
// reached by clicks and drags as a player would make them, saved as PNG (kept in
// flow_screenshots/ beside the test for a look) and checked for their texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/ui/menus/panel_chapter.h"
#include "game/ui/menus/panel_combine.h"
#include "menu_shot_fixture.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::Shot;

// Colours the pixel counts look for in the saved pictures, written as 0xRRGGBB: the dark brown of
// titles and names, and the white of captions and labels.
constexpr uint32_t kInk = 0x3a2306, kWhite = 0xffffff;
const std::string kBoard = "Canvas/Panel_Main/Combine/";
const std::string kChapter = "Canvas/Panel_Chapter/";

// Adds a mouse drag and a count of the soldiers on the merge board to the menu fixture. Every test
// saves its pictures while the screens are up and opens them only at the end, so the checks on
// live objects come first and the pixel counts last.
class BoardScreensShot : public flow_test::MenuShot {
 protected:
  // A path without a RectTransform gives the centre of a default Rect instead of a crash, so a
  // renamed object shows up as a drag with no effect in the expectations that follow.
  engine::Vector2 Centre(const std::string& path) const {
    auto* rect = run_->FindComponent<engine::RectTransform>(path);
    const engine::Rect r = rect ? rect->WorldRect() : engine::Rect{};
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A drag with the mouse: pressed over `from`, moved in steps, released over `to`.
  void Drag(const std::string& from, const std::string& to) {
    // Both centres are taken before the press, so the path stays fixed even if the drag moves the
    // object it started on.
    const engine::Vector2 a = Centre(from), b = Centre(to);
    auto& p = run_->platform();
    // The position is set before the button goes down, so the press lands on `from` and not where
    // the pointer was last.
    p.Queue([a] {
      engine::Input::SetMousePosition(a);
      engine::Input::SetMouseButton(0, true);
    });
    run_->Frame();
    // Six moves, one frame each, so the interface sees a drag under way and not a jump. From x =
    // 100 to x = 700 the pointer visits 200, 300 and so on up to 700; the last step is the target
    // itself, so the release needs no further move.
    for (int i = 1; i <= 6; ++i) {
      const engine::Vector2 at{a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6};
      p.Queue([at] { engine::Input::SetMousePosition(at); });
      run_->Frame();
    }
    p.Queue([] { engine::Input::SetMouseButton(0, false); });
    run_->Frame();
  }
  // Counts the children of slots 0 to 19, as a soldier's token is a child of the slot it stands
  // in. A slot that can't be found adds nothing.
  size_t Tokens() const {
    size_t n = 0;
    for (int i = 0; i < 20; ++i)
      if (engine::GameObject* slot = run_->Find(kBoard + "Board/Slot" + std::to_string(i)))
        n += slot->transform().childCount();
    return n;
  }

};

TEST_F(BoardScreensShot, MergeBoardWithSoldiersAndItsDialogs) {
  run_->Click("Canvas/Panel_Main/Tabs/CombineTab");
  run_->Seconds(1);
  auto* board = run_->FindComponent<Panel_Combine>("Canvas/Panel_Main/Combine");
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->shopItems().size(), 8u);
  const std::string goblinRow = kBoard + "Shop/Content/" + board->shopItems()[0]->gameObject()->name;
  EXPECT_EQ(board->shopItems()[0]->m_TextPrice->text, "1k");
  EXPECT_EQ(board->shopItems()[0]->m_TextName->text, "Goblin Warrior");
  EXPECT_FALSE(board->shopItems()[0]->m_Locked->activeSelf());
  EXPECT_EQ(board->shopItems()[1]->m_TextLock->text, "Unlock Stage : 4");
  // The starting six fill the slots before 6, which is why the two soldiers bought next can be
  // dragged from slots 6 and 7.
  EXPECT_EQ(Tokens(), 6u);
  run_->Click(goblinRow);
  run_->Click(goblinRow);  // two soldiers bought
  run_->Seconds(0.5f);
  EXPECT_EQ(Tokens(), 8u);
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 8u);
  // Two soldiers at 1k each: 50000 - 2000 = 48000. Gold is stored with its lowest digit first, so
  // it is reversed before comparing.
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "48000");
  const fs::path shot = Save("merge_board.png");

  // Merge the two bought goblins (slots 6 and 7) by dragging one onto the other.
  Drag(kBoard + "Board/Slot6", kBoard + "Board/Slot7");
  run_->Seconds(0.3f);
  // A merge turns two tokens into one: 8 - 1 = 7. No dialog is answered here, since both are the
  // same kind at the same level.
  EXPECT_EQ(Tokens(), 7u);
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10101, 0), 1u);
  // A soldier of another kind at the same level asks first.
  Drag(kBoard + "Board/Slot0", kBoard + "Board/Slot2");
  run_->Seconds(0.3f);
  EXPECT_TRUE(run_->Find(kBoard + "Confirm")->activeSelf());
  EXPECT_EQ(Label(kBoard + "Confirm/Box/Percent1"), "50%");
  EXPECT_EQ(Label(kBoard + "Confirm/Box/Head3/Badge/Lv"), "2");
  const fs::path dialog = Save("merge_dialog.png");
  // Cancelling keeps both soldiers: the count is still 7 when the sale starts, and the 6 expected
  // after it would be 5 had this merge gone through.
  run_->Click(kBoard + "Confirm/Box/CancelButton");
  // Drop a soldier on the recycle area: the sell dialog.
  Drag(kBoard + "Board/Slot3", kBoard + "Recycle");
  run_->Seconds(0.3f);
  EXPECT_TRUE(run_->Find(kBoard + "SellConfirm")->activeSelf());
  EXPECT_EQ(Label(kBoard + "SellConfirm/Box/Price"), "800");
  const fs::path sell = Save("merge_sell.png");
  run_->Click(kBoard + "SellConfirm/Box/SellButton");
  run_->Seconds(0.3f);
  // The price shown in the dialog is what gets paid: 48000 + 800 = 48800.
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "48800");
  EXPECT_EQ(Tokens(), 6u);

  // The counts are minimums, not exact figures: they prove that text was drawn in the right place
  // without tying the test to the exact shape of the letters.
  Shot s(shot), d(dialog), c(sell);
  ASSERT_TRUE(s.ok() && d.ok() && c.ok());
  EXPECT_GT(s.Count({90, 220, 520, 290}, kInk), 300);    // "Soldiers for sale"
  EXPECT_GT(s.Count({1500, 650, 1820, 870}, kWhite), 300);  // the recycle area's caption
  EXPECT_GT(d.Count({560, 190, 1360, 290}, kInk), 500);   // the dialog's question
  EXPECT_GT(c.Count({660, 280, 1260, 380}, kInk), 500);   // "Sell this soldier?"
}

TEST_F(BoardScreensShot, ChapterMapAndStageCard) {
  // The start button opens the map here instead of a battle, because the fixture's player has
  // cleared stage 1; the icon types checked below, Cleared and then Next, rest on the same
  // progress.
  run_->Click("Canvas/Panel_Main/StartLevelButton");
  run_->Seconds(2);
  auto* map = run_->FindComponent<Panel_Chapter>("Canvas/Panel_Chapter");
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->gameObject()->activeSelf());
  EXPECT_EQ(Label(kChapter + "ChapterRow/Content/Chapter1/Label"), "Chapter 1");
  EXPECT_FALSE(run_->Find(kChapter + "ChapterRow/Content/Chapter1/Lock")->activeSelf());
  EXPECT_TRUE(run_->Find(kChapter + "ChapterRow/Content/Chapter2/Lock")->activeSelf());
  const fs::path row = Save("chapter_row.png");
  run_->Click(kChapter + "ChapterRow/Content/Chapter1");
  run_->Seconds(0.5f);
  EXPECT_TRUE(map->ChapterPageShown());
  EXPECT_EQ(Label(kChapter + "PageTitle"), "Chapter 1");
  EXPECT_EQ(map->IconTypeOf(run_->Find(kChapter + "StageIcons/Page1/Stage1")), Panel_Chapter::Cleared);
  EXPECT_EQ(map->IconTypeOf(run_->Find(kChapter + "StageIcons/Page1/Stage2")), Panel_Chapter::Next);
  EXPECT_EQ(Label(kChapter + "StageIcons/Page1/Stage2/Label/Number"), "2");
  const fs::path page = Save("chapter_page.png");
  run_->Click(kChapter + "StageIcons/Page1/Stage2");
  run_->Seconds(0.5f);
  // Language::GetValue gives back the key itself when a text is missing, so these comparisons
  // alone would also pass without a text; the inequality below rules that out for the title.
  EXPECT_EQ(Label(kChapter + "StageDetail/Box/Title"), Language::GetValue("Level_name_2"));
  EXPECT_EQ(Label(kChapter + "StageDetail/Box/Info/Description"), Language::GetValue("Level_name_TXT_2"));
  EXPECT_NE(Label(kChapter + "StageDetail/Box/Title"), "Level_name_2");  // the language file has it
  const fs::path card = Save("stage_card.png");
  // Starting the stage leaves the menu scene, so all three pictures have to be saved before this
  // click.
  run_->Click(kChapter + "StageDetail/Box/Info/StartButton");
  EXPECT_TRUE(run_->Until([&] { return run_->InScene("Battle"); }, 10));
  EXPECT_EQ(PlayerData::CurrStageLv, 2);

  Shot r(row), p(page), k(card);
  ASSERT_TRUE(r.ok() && p.ok() && k.ok());
  EXPECT_GT(r.Count({160, 380, 460, 500}, kWhite), 400);     // "Chapter 1"
  EXPECT_GT(p.Count({100, 300, 1820, 800}, 0x4f9a3a, 30), 2000);  // the cleared stage's green
  EXPECT_GT(k.Count({480, 190, 1440, 290}, kInk), 800);      // the stage's name
  EXPECT_GT(k.Count({420, 320, 1500, 520}, kInk), 1500);     // its description, wrapped
}

TEST_F(BoardScreensShot, TrainingAndBarracks) {
  // The troops are set before the barracks opens. Its total counts the reserve and both groups, 3
  // + 2 + 1 = 6, while Group1Count shows the 2 of the first group alone.
  PlayerData::Battle.ReserveUnits.Set(10101, 3);
  PlayerData::Battle.Group1.Set(10102, 2);
  PlayerData::Battle.Group2.Set(10103, 1);
  PlayerData::Training.EffectLevels.Set(101014, 5);
  run_->Click("Canvas/Panel_Main/Home/TrainingButton");
  run_->Seconds(1);
  ASSERT_TRUE(run_->Find("Canvas/PanelTraining")->activeSelf());
  EXPECT_EQ(Label("Canvas/PanelTraining/Main/Type10101/Name"), "Goblin Warrior");
  const fs::path overview = Save("training_overview.png");
  run_->Click("Canvas/PanelTraining/Main/Type10101");
  run_->Seconds(1);
  const std::string row = "Canvas/PanelTraining/Sub/Attributes/Row0/";
  EXPECT_EQ(Label("Canvas/PanelTraining/Sub/TypeName"), "Goblin Warrior");
  EXPECT_EQ(Label(row + "Name"), Language::GetValue("Buff_1011"));
  // The level 5 set above for 101014 belongs to another effect, so this row still starts at 0.
  EXPECT_EQ(Label(row + "Level"), "(lv.0)");
  EXPECT_EQ(Label(row + "Train/Cost"), "100");
  run_->Click(row + "Train");
  run_->Seconds(0.3f);
  EXPECT_EQ(Label("Canvas/PanelTraining/Sub/Note"), Language::GetValue("Buff_1011") + "\nTRAINNING");
  const fs::path training = Save("training.png");
  // One training step at the shown cost: 50000 - 100 = 49900.
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "49900");
  // Two steps back: from the type's page to the overview, then to the main menu. The waits let
  // each change finish, so the barracks button can take the click.
  run_->Click("Canvas/PanelTraining/Sub/BackButton");
  run_->Seconds(1);
  run_->Click("Canvas/PanelTraining/Main/BackButton");
  run_->Seconds(2);

  run_->Click("Canvas/Panel_Main/Home/BarracksButton");
  run_->Seconds(1);
  ASSERT_TRUE(run_->Find("Canvas/PanelBarracks")->activeSelf());
  EXPECT_EQ(Label("Canvas/PanelBarracks/Troops"), "Active Troops<size=48> (6 / 20)</size>");
  EXPECT_EQ(Label("Canvas/PanelBarracks/Group1Count"), "2");
  EXPECT_EQ(Label("Canvas/PanelBarracks/RecruitButton/Cost"), "0");
  // The lesson box is open on this visit and is closed first, so the picture shows the barracks
  // without it.
  run_->Click("Canvas/PanelBarracks/Lesson/Box/CloseButton");
  run_->Seconds(0.5f);
  const fs::path barracks = Save("barracks.png");

  Shot o(overview), t(training), b(barracks);
  ASSERT_TRUE(o.ok() && t.ok() && b.ok());
  EXPECT_GT(o.Count({660, 20, 1260, 110}, kInk), 800);  // "Training"
  EXPECT_GT(t.Count({700, 230, 1500, 330}, kInk), 300);  // the first effect's name
  EXPECT_GT(b.Count({660, 20, 1260, 110}, kInk), 800);  // "Barracks"
}

}  // namespace
