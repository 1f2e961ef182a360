/*
 * Drives the merge board through a page built from plain objects, and checks each purchase, merge,
 * swap and sale both on screen and in the player data. BuildScreens() wires the board, its
 * templates and its two dialogs; a test then sets up a roster, reloads the scene and sends drags
 * or dialog calls straight to the handlers. The roster and the tokens are separate states that
 * must agree after each action, so many tests look at both. Several also load a second copy from
 * the settings store, to show that the change was saved and not just made in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_menu_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/menus/panel_combine.h"
#include "killed_between_writes.h"

namespace {

using board_test::BoardMenuTest;
using engine::GameObject;
using engine::Vector3;
using PlayerDataClass::Actor;

// Four rows of five. The board takes its size from the number of slots added in BuildScreens(),
// and the full-board test counts up to this number.
constexpr int kSlots = 20;

// The tests here start from a new player's six units, in slots 0 to 5, and 1000 gold, unless they
// replace the roster.
class MergeBoardTest : public BoardMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects&, UIController::Objects&) override {
    GameObject* page = Child(canvas, "Combine", {1920, 1080});
    board = page->AddComponent<Panel_Combine>();
    // Slots are 100 wide at a spacing of 120, so neighbours leave a gap of 20 and a drop on a
    // centre can mean one slot only. Slot 7 is column 2, row 1: x = -500 + 2 * 120 = -260, y = 250
    // - 120 = 130.
    for (int i = 0; i < kSlots; ++i)
      board->m_Slots.emplace_back(
          Child(page, "Slot" + std::to_string(i), {100, 100}, {-500.0f + (i % 5) * 120.0f, 250.0f - (i / 5) * 120.0f}));
    // Spans x 600 to 800, well clear of the last slot column, which ends at x 30, so a drop on it
    // cannot also hit a slot.
    board->m_Recycle = Child(page, "Recycle", {200, 200}, {700, -300});
    board->m_SellTip = Child(page, "SellTip");
    board->m_SellPrice = AddText(board->m_SellTip.Get(), "Price");
    board->m_TutorialFinger = Child(page, "Finger");
    board->m_TutorialTip = Child(page, "LessonTip");

    // Tokens and shop rows are made from templates, which the fixture keeps alive until the test
    // ends. A reload builds new ones and leaves the earlier ones in place.
    GameObject* token = Template("Token");
    CombineUnitItem* item = token->AddComponent<CombineUnitItem>();
    item->m_TextLv = AddText(token, "Lv");
    item->m_HeadIcon = Child(token, "Head");
    board->m_ActorItemPrefab = token;

    GameObject* row = Template("ShopRow");
    row->AddComponent<engine::Button>();
    CombineShopItem* shopItem = row->AddComponent<CombineShopItem>();
    shopItem->m_TextLv = AddText(row, "Lv");
    shopItem->m_TextPrice = AddText(row, "Price");
    shopItem->m_Locked = Child(row, "Locked");
    shopItem->m_TextLock = AddText(shopItem->m_Locked.Get(), "LockText");
    board->m_ShopItemPrefab = row;
    GameObject* shop = Child(page, "Shop", {400, 900}, {-800, 0});
    engine::ScrollRect* scroll = shop->AddComponent<engine::ScrollRect>();
    scroll->content = Child(shop, "Content", {400, 1600})->GetComponent<engine::RectTransform>();
    board->m_ShopContainer = scroll;

    GameObject* confirm = Child(page, "Confirm", {800, 500});
    CombineConfirm* c = confirm->AddComponent<CombineConfirm>();
    // The four pictures share one object name, so they can be told apart only through these
    // pointers. The tests read the third and fourth as the two possible results.
    for (auto* head : {&c->m_Head_1, &c->m_Head_2, &c->m_Head_3, &c->m_Head_4}) {
      GameObject* h = Child(confirm, "Head");
      CombineUnitItem* picture = h->AddComponent<CombineUnitItem>();
      picture->m_TextLv = AddText(h, "Lv");
      *head = picture;
    }
    c->m_TextPercent_1 = AddText(confirm, "Percent1");
    c->m_TextPercent_2 = AddText(confirm, "Percent2");
    c->m_ButtonSwitch = Child(confirm, "Switch");
    c->m_Result2.emplace_back(Child(confirm, "Result2"));
    board->m_Confirm = c;

    GameObject* sell = Child(page, "SellConfirm", {600, 400});
    CombineSellConfirm* s = sell->AddComponent<CombineSellConfirm>();
    GameObject* sellHead = Child(sell, "Head");
    s->m_HeadIcon = sellHead->AddComponent<CombineUnitItem>();
    s->m_TextPrice = AddText(sell, "Price");
    board->m_SellConfirm = s;
  }

  GameObject* Slot(int i) const { return board->m_Slots[static_cast<size_t>(i)].Get(); }
  // Null when the slot holds no token; a test that expects one there relies on this to notice a
  // token that is gone.
  CombineUnitItem* Token(int slot) const { return board->TokenIn(Slot(slot)); }
  Vector3 SlotCentre(int i) const { return Slot(i)->transform().position(); }
  // A drag as the pointer makes it: begin at the token, one move, end at `to`.
  void Drag(CombineUnitItem* token, Vector3 to) {
    // The handlers are called directly, without a hit test, so a drag can be sent even while a
    // dialog covers the board. The first position is the token's own, as if it were grabbed at its
    // centre.
    engine::PointerEventData e;
    e.position = {token->transform().position().x, token->transform().position().y};
    token->OnBeginDrag(e);
    e.position = {to.x, to.y};
    token->OnDrag(e);
    token->OnEndDrag(e);
  }
  // Replaces the roster with these units (character, level, slot), in order.
  static void Roster(const std::vector<std::array<int, 3>>& units) {
    // This changes the player data alone. Call Rebuild() afterwards, or the board still shows
    // tokens of the units that were just cleared.
    PlayerData::Actors.Items.Clear();
    for (const auto& [cfg, lv, slot] : units) PlayerData::NewActorItem(static_cast<uint32_t>(cfg), slot).Level = static_cast<uint32_t>(lv);
  }
  void Rebuild() {
    // Loading the registered scene again runs the whole build and sets `board` anew, while the
    // player data carries over. Tokens, rows and dialogs fetched before this call belong to the
    // old scene and must be fetched again.
    engine::SceneManager::LoadScene("Menu");
    test_ui::Frame();
  }
  // Null when the character is not for sale; the callers use the result unchecked, so pass an id
  // from the shop list below.
  CombineShopItem* ShopRow(int cfgId) const {
    for (const auto& r : board->shopItems())
      if (r.Get() && r->configData->编号 == cfgId) return r.Get();
    return nullptr;
  }
  // The pointer leads into the roster itself, so a merge or sale can make it stale. Copy what is
  // needed before the next action.
  static const Actor* UnitIn(int slot) {
    for (const auto& [uid, a] : PlayerData::Actors.Items)
      if (a.Index == slot) return &a;
    return nullptr;
  }

  Panel_Combine* board = nullptr;
};

TEST_F(MergeBoardTest, ShopListsTheSoldCharactersByUnlockStage) {
  std::vector<std::pair<int, int>> rows;
  for (const auto& r : board->shopItems()) rows.emplace_back(r->configData->编号, r->unlockLevel);
  // The order follows the unlock stage and not the id: 10122 at stage 10 comes before 10111 at
  // stage 14.
  EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{
                      {10101, 1}, {10102, 4}, {10103, 7}, {10122, 10}, {10111, 14}, {10112, 17}, {10121, 20}, {10123, 24}}));
  // A new player has cleared nothing: every row is locked, and clicking one changes nothing.
  CombineShopItem* goblin = ShopRow(10101);
  EXPECT_TRUE(goblin->m_Locked->activeSelf());
  EXPECT_EQ(goblin->m_TextLock->text, "Unlock Stage : 1");
  goblin->OnClick();
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
  EXPECT_EQ(PlayerData::Account.Gold, Helper::GetBigNumberStr(1000));
}

// What the shop sells: the highest level reached minus 3 (at least 0), at the buy price of that
// level; and what a unit sells for. Prices are written most significant digit first.
TEST_F(MergeBoardTest, ShopAndSellPricesTable) {
  struct Case {
    int cfg, highest, soldLevel;
    const char* label;
    const char* buy;
    const char* sellAtSoldLevel;
  };
  // The label is the sold level plus one, the price doubles with each level and a sale pays 80% of
  // it. For 10103 with highest level 10: sold level 10 - 3 = 7, label 8, price 1000 * 2^7 =
  // 128000, sale 102400. Highest levels 3 and 4 stand on either side of the point where the sold
  // level leaves 0.
  const Case cases[] = {
      {10101, 0, 0, "1", "1000", "800"},        {10101, 3, 0, "1", "1000", "800"},
      {10101, 4, 1, "2", "2000", "1600"},       {10102, 5, 2, "3", "4000", "3200"},
      {10103, 10, 7, "8", "128000", "102400"},  {10122, 0, 0, "1", "4000", "3200"},
      {10111, 0, 0, "1", "10000", "8000"},      {10121, 4, 1, "2", "8000", "6400"},
  };
  // Past stage 24, the last unlock in the list, so no row is locked and each case tests prices
  // alone.
  PlayerData::Account.StageLv = 30;
  for (const Case& c : cases) {
    // Names the failing case by one number: 10101 with highest level 4 shows as 10101004.
    SCOPED_TRACE(c.cfg * 1000 + c.highest);
    PlayerData::Actors.HistoryLevel.Set(static_cast<uint32_t>(c.cfg), static_cast<uint32_t>(c.highest));
    CombineShopItem* row = ShopRow(c.cfg);
    row->SetPrice();
    EXPECT_FALSE(row->m_Locked->activeSelf());
    EXPECT_EQ(row->currentLv, c.soldLevel);
    EXPECT_EQ(row->m_TextLv->text, c.label);
    // The game keeps amounts in the opposite digit order, so they are turned round before they are
    // compared with the table.
    EXPECT_EQ(Helper::ReverseNumber(row->currentPrice), c.buy);
    EXPECT_EQ(row->m_TextPrice->text, Helper::NumberToUnitNumber(row->currentPrice));
    EXPECT_EQ(Helper::ReverseNumber(Helper::GetActorSellPrice(c.cfg, c.soldLevel)), c.sellAtSoldLevel);
  }
}

TEST_F(MergeBoardTest, BuyingWithExactlyThePriceLeavesZeroAndOneLessIsRefused) {
  PlayerData::Account.StageLv = 1;
  CombineShopItem* goblin = ShopRow(10101);
  // The row was built while the stage was still locked, so it has to be refreshed. Stage 1 is
  // exactly the goblin's unlock stage, which shows that the limit is inclusive.
  goblin->SetPrice();
  PlayerData::Account.Gold = Helper::GetBigNumberStr(999);
  goblin->OnClick();
  EXPECT_EQ(tipText(), "Not enough gold.");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
  EXPECT_EQ(PlayerData::Account.Gold, Helper::GetBigNumberStr(999));
  // Closing the box makes tipText() empty again; otherwise the first refusal would still be there
  // when the second purchase is checked.
  CloseTip();

  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  goblin->OnClick();
  EXPECT_EQ(tipText(), "");
  EXPECT_TRUE(Helper::Equal(PlayerData::Account.Gold, "0"));
  ASSERT_EQ(PlayerData::Actors.Items.Count(), 7u);
  ASSERT_NE(Token(6), nullptr);  // the first free slot
  EXPECT_EQ(Token(6)->m_TextLv->text, "1");
  // Saved at once: the stored account holds the new gold.
  PlayerDataClass::AccountInfo stored;
  // A separate object filled from the store, so the check cannot be met by the account in memory.
  stored.Load();
  EXPECT_TRUE(Helper::Equal(stored.Gold, "0"));
}

// The unit, the key seed it took and its price are one write; so are a sale's two.
TEST_F(MergeBoardTest, AKillBetweenTheWritesOfABuyOrASaleKeepsAllOfItOrNone) {
  PlayerData::Account.StageLv = 1;
  CombineShopItem* goblin = ShopRow(10101);
  goblin->SetPrice();
  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  // Copies from before the purchase. PlayerData changes while the click runs, so it could not
  // serve as the amount to compare the stored gold with.
  PlayerDataClass::AccountInfo account = PlayerData::Account;
  PlayerDataClass::ActorInfo actors = PlayerData::Actors;
  int kills = crash_test::KillAfterEachWrite([&] { goblin->OnClick(); }, [&](int) {
    const auto storedAccount = crash_test::Stored(account);
    const auto storedActors = crash_test::Stored(actors);
    const bool paid = storedAccount.Gold != account.Gold;
    EXPECT_EQ(storedActors.Items.Count(), paid ? 7u : 6u) << "paid " << paid;
    // A stored unit whose key is not below the stored seed would let a later unit be given the
    // same key.
    for (const auto& [uid, unit] : storedActors.Items) EXPECT_LT(uid, storedAccount.IdSeed);
  });
  // Without this the test would also pass if the click wrote nothing and the checks above did not
  // run.
  EXPECT_GE(kills, 1);

  // With a single unit on the board, a completed sale leaves an empty roster, so "paid" and
  // "empty" must agree after each kill.
  Roster({{10102, 2, 0}});
  Rebuild();
  Drag(Token(0), board->m_Recycle->transform().position());
  CombineSellConfirm* sell = board->m_SellConfirm.Get();
  ASSERT_TRUE(sell->gameObject()->activeSelf());
  account = PlayerData::Account;
  actors = PlayerData::Actors;
  kills = crash_test::KillAfterEachWrite([&] { sell->OnSellConfirm(); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    EXPECT_EQ(crash_test::Stored(actors).Items.Empty(), paid) << "paid " << paid;
  });
  EXPECT_GE(kills, 1);
}

TEST_F(MergeBoardTest, ADamagedGoldAmountBuysNothing) {
  PlayerData::Account.Gold = "12x";
  // Calls the board directly, past the row and its lock, so the refusal comes from the unreadable
  // gold. The amount must also stay as it was, not be rewritten as some number.
  EXPECT_FALSE(board->OnShopItemClick(ConfigTables::角色::Items[10101], Helper::GetBigNumberStr(1000), 0));
  EXPECT_EQ(tipText(), "Not enough gold.");
  EXPECT_EQ(PlayerData::Account.Gold, "12x");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
}

TEST_F(MergeBoardTest, AFullBoardRefusesAPurchaseAndAFreeSoldier) {
  // Fourteen purchases fill slots 6 to 19. The price is zero, so gold cannot be the reason for the
  // refusal that follows.
  for (int i = 6; i < kSlots; ++i) ASSERT_TRUE(board->OnShopItemClick(ConfigTables::角色::Items[10101], "0", 0));
  EXPECT_EQ(board->GetEmptySlotIndex(), -1);
  EXPECT_FALSE(board->OnShopItemClick(ConfigTables::角色::Items[10101], "0", 0));
  EXPECT_EQ(tipText(), "Can not find empty slot.");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), static_cast<size_t>(kSlots));
}

TEST_F(MergeBoardTest, TwoGoblinsMergeIntoTheDropSlotOnceAndTheLessonEnds) {
  board->OnShow();
  EXPECT_TRUE(board->m_TutorialFinger->activeSelf());
  CombineUnitItem* source = Token(0);
  // Read before the drag, because the merge uses the token up and it may be gone once a frame has
  // run.
  const uint32_t sourceUid = source->actorUid;
  Drag(source, SlotCentre(1));
  // A repeated end of the same drag finds a spent token and does nothing.
  engine::PointerEventData again;
  again.position = {SlotCentre(1).x, SlotCentre(1).y};
  source->OnEndDrag(again);
  test_ui::Frame();

  EXPECT_EQ(PlayerData::Actors.Items.Count(), 5u);
  EXPECT_EQ(UnitIn(0), nullptr);
  const Actor* merged = UnitIn(1);
  ASSERT_NE(merged, nullptr);
  // The dragged unit survives under its own key and takes over the target's slot; the unit that
  // stood there is removed.
  EXPECT_EQ(merged->UID, sourceUid);
  EXPECT_EQ(merged->Level, 1u);
  // Exact equality works because the tests run on a fixed clock.
  EXPECT_EQ(merged->ProfitTime, engine::Clock::NowTicks());
  // The fallback of 99 makes a missing record fail here instead of passing for a level.
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10101, 99), 1u);
  EXPECT_EQ(Token(0), nullptr);
  ASSERT_NE(Token(1), nullptr);
  EXPECT_EQ(Token(1)->m_TextLv->text, "2");
  EXPECT_FALSE(board->m_TutorialFinger->activeSelf());
  PlayerDataClass::ActorInfo stored;
  stored.Load();
  EXPECT_EQ(stored.Items.Count(), 5u);
}

// What a drop of one token on another does, by character and level. A merge costs nothing and
// gives the next level in the drop slot.
TEST_F(MergeBoardTest, DropOutcomesTable) {
  enum Outcome { Merge, Ask, Swap };
  struct Case {
    int cfgA, lvA, cfgB, lvB;
    Outcome outcome;
  };
  // The levels are compared first: different levels swap even when the characters differ, as in
  // the last case. At equal levels the same character merges and a different one asks.
  const Case cases[] = {
      {10101, 0, 10101, 0, Merge}, {10111, 5, 10111, 5, Merge}, {10101, 2, 10102, 2, Ask},
      {10121, 0, 10123, 0, Ask},   {10101, 1, 10101, 3, Swap},  {10101, 4, 10102, 0, Swap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cfgA) + "/" + std::to_string(c.lvA) + " on " + std::to_string(c.cfgB) + "/" +
                 std::to_string(c.lvB));
    Roster({{c.cfgA, c.lvA, 0}, {c.cfgB, c.lvB, 1}});
    Rebuild();
    // Taken after the reload, so that the drop is the one thing that could change it.
    const std::string gold = PlayerData::Account.Gold;
    Drag(Token(0), SlotCentre(1));
    test_ui::Frame();
    EXPECT_EQ(board->m_Confirm->gameObject()->activeSelf(), c.outcome == Ask);
    EXPECT_EQ(PlayerData::Account.Gold, gold);
    if (c.outcome == Merge) {
      EXPECT_EQ(PlayerData::Actors.Items.Count(), 1u);
      EXPECT_EQ(UnitIn(1)->Level, static_cast<uint32_t>(c.lvA + 1));
      EXPECT_EQ(UnitIn(0), nullptr);
    } else if (c.outcome == Swap) {
      EXPECT_EQ(UnitIn(0)->Level, static_cast<uint32_t>(c.lvB));
      EXPECT_EQ(UnitIn(1)->Level, static_cast<uint32_t>(c.lvA));
    } else {
      EXPECT_EQ(PlayerData::Actors.Items.Count(), 2u);
      board->OnConfirmCancel();
    }
  }
}

TEST_F(MergeBoardTest, DifferentCharactersAskFirstAndTheDialogActsOnce) {
  Roster({{10101, 2, 0}, {10102, 2, 2}, {10103, 2, 4}});
  Rebuild();
  Drag(Token(0), SlotCentre(2));
  CombineConfirm* dialog = board->m_Confirm.Get();
  ASSERT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->m_TextPercent_1->text, "50%");
  EXPECT_EQ(dialog->m_TextPercent_2->text, "50%");
  // Both units are level 2, so either result would be level 3, which is labelled 4.
  EXPECT_EQ(dialog->m_Head_3->m_TextLv->text, "4");
  EXPECT_EQ(dialog->m_Head_4->m_TextLv->text, "4");
  EXPECT_TRUE(dialog->m_ButtonSwitch->activeSelf());

  // While the dialog is open no other drag may change what it acts on.
  Drag(Token(4), SlotCentre(2));
  EXPECT_EQ(UnitIn(4)->CfgId, 10103u);

  // Both keys are copied now, since one of the two units will not exist after the merge.
  const uint32_t a = UnitIn(0)->UID, b = UnitIn(2)->UID;
  board->OnConfirmCombine();
  board->OnConfirmCombine();  // a double tap
  test_ui::Frame();
  // Three units less one. A second merge from the repeated tap would have left fewer.
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 2u);
  const Actor* merged = UnitIn(2);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Level, 3u);
  EXPECT_TRUE(merged->UID == a || merged->UID == b);
  // Either character may win the draw, so both results are accepted, but key and character must
  // come from the same unit.
  EXPECT_EQ(merged->CfgId, merged->UID == a ? 10101u : 10102u);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(MergeBoardTest, TheDialogsSwitchExchangesAndCancelPutsTheTokenBack) {
  Roster({{10101, 2, 0}, {10102, 2, 2}});
  Rebuild();
  Drag(Token(0), SlotCentre(2));
  board->OnConfirmCancel();
  // A token is a child of its slot, so a local position of zero means it sits at the slot's centre
  // again.
  EXPECT_EQ(Token(0)->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(UnitIn(0)->CfgId, 10101u);

  Drag(Token(0), SlotCentre(2));
  board->OnConfirmSwitch();
  // If the second call acted too, it would exchange the units back and the checks below would find
  // the first arrangement.
  board->OnConfirmSwitch();
  EXPECT_EQ(UnitIn(0)->CfgId, 10102u);
  EXPECT_EQ(UnitIn(2)->CfgId, 10101u);
  EXPECT_EQ(Token(0)->cfgId, 10102);
  EXPECT_EQ(Token(2)->cfgId, 10101);
}

TEST_F(MergeBoardTest, MovesSwapsAndDropsThatGoBack) {
  Roster({{10101, 1, 0}, {10101, 3, 1}});
  Rebuild();
  Drag(Token(0), SlotCentre(1));  // different levels: they swap
  EXPECT_EQ(UnitIn(0)->Level, 3u);
  EXPECT_EQ(UnitIn(1)->Level, 1u);
  Drag(Token(0), SlotCentre(7));  // an empty slot: a move
  EXPECT_EQ(UnitIn(7)->Level, 3u);
  EXPECT_EQ(UnitIn(0), nullptr);
  Drag(Token(7), SlotCentre(7));  // its own slot does not count: it goes back
  EXPECT_EQ(Token(7)->transform().localPosition(), Vector3(0, 0, 0));
  Drag(Token(7), {5000, 5000, 0});  // off the board
  EXPECT_EQ(Token(7)->transform().localPosition(), Vector3(0, 0, 0));
  PlayerDataClass::ActorInfo stored;
  stored.Load();
  // The stored slot is still 7: the move was saved, and the two drops that went back did not alter
  // it.
  EXPECT_EQ(stored.Items.Find(UnitIn(7)->UID)->Index, 7);
}

TEST_F(MergeBoardTest, ASaleAsksOnceAndPaysOnce) {
  Roster({{10102, 2, 0}});
  Rebuild();
  Drag(Token(0), board->m_Recycle->transform().position());
  CombineSellConfirm* sell = board->m_SellConfirm.Get();
  ASSERT_TRUE(sell->gameObject()->activeSelf());
  EXPECT_EQ(Helper::ReverseNumber(sell->currentPrice), "3200");
  sell->OnSellConfirm();
  sell->OnSellConfirm();  // a double tap
  board->OnSellActor(Token(0), sell->currentPrice);  // a stray second callback
  test_ui::Frame();
  // The starting 1000 plus one payment of 3200; a second payment would give 7400.
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "4200");
  EXPECT_TRUE(PlayerData::Actors.Items.Empty());
  EXPECT_EQ(Token(0), nullptr);
  EXPECT_FALSE(sell->gameObject()->activeSelf());
  PlayerDataClass::AccountInfo stored;
  stored.Load();
  EXPECT_EQ(Helper::ReverseNumber(stored.Gold), "4200");
}

TEST_F(MergeBoardTest, ACancelledSaleKeepsTheUnit) {
  Drag(Token(3), board->m_Recycle->transform().position());
  board->OnSellCancel();
  // Confirming after the cancel must find nothing left to sell.
  board->m_SellConfirm->OnSellConfirm();
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
  EXPECT_EQ(Token(3)->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(MergeBoardTest, AMergeRaisesTheLevelTheShopSells) {
  PlayerData::Account.StageLv = 30;
  Roster({{10102, 6, 0}, {10102, 6, 1}});
  // Set below the units' own level so that the merge has something to raise. The shop now sells 5
  // - 3 = 2, labelled 3.
  PlayerData::Actors.HistoryLevel.Set(10102, 5);
  ShopRow(10102)->SetPrice();
  EXPECT_EQ(ShopRow(10102)->m_TextLv->text, "3");
  Rebuild();
  Drag(Token(0), SlotCentre(1));
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10102, 0), 7u);
  // The test does not call SetPrice() after the merge, so the board has to refresh the row itself:
  // 7 - 3 = 4, labelled 5.
  EXPECT_EQ(ShopRow(10102)->currentLv, 4);
  EXPECT_EQ(ShopRow(10102)->m_TextLv->text, "5");
}

// Damages the saved slots before the board is built, because a board places its units when it
// comes up.
class MergeBoardSavedSlotsTest : public MergeBoardTest {
 protected:
  void BeforeScene() override {
    PlayerData::Actors.Items.Find(0)->Index = 99;  // outside the board
    PlayerData::Actors.Items.Find(1)->Index = 2;   // a slot another unit holds
    PlayerData::Actors.Items.Find(2)->Index = -4;
  }
};

TEST_F(MergeBoardSavedSlotsTest, UnitsWithABadSlotAreMovedToFreeSlots) {
  std::vector<int> indices;
  for (const auto& [uid, a] : PlayerData::Actors.Items) indices.push_back(a.Index);
  // In key order: unit 0 leaves 99 for the first free slot, 0; unit 1 keeps 2, which unit 2 no
  // longer claims; unit 2 leaves -4 for slot 1. The other three stay where they were.
  EXPECT_EQ(indices, (std::vector<int>{0, 2, 1, 3, 4, 5}));
  for (int i = 0; i < 6; ++i) EXPECT_NE(Token(i), nullptr) << i;
}

}  // namespace
