#pragma once
// The merge board of the main menu: the player's soldiers stand as tokens on a board of slots
// (one unit a slot, the slot being the unit's saved Index). The player buys units from a shop
// list, drags a token to move it, swaps two tokens, merges two tokens of equal level into one of
// the next level, and sells a token by dropping it on the recycle area. Every change is saved at
// once (the roster, and the account for every gold change).
//
// Tokens hold their unit's id and look the roster entry up each time: a sold or merged unit is
// gone from the roster, and a token that lost its unit does nothing. A sale or a merge with a
// dialog acts on what the dialog was opened for, once; the board takes no new drag while a
// dialog is open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/save/records.h"
#include "game/data/tables/config_data.h"
#include "game/ui/framework/fade_ui.h"

class Panel_Combine;

// A unit token on the board, and the head pictures of the two dialogs (those have no board).
class CombineUnitItem : public engine::ComponentOf<CombineUnitItem>,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  static constexpr const char* kTypeName = "CombineUnitItem";

  engine::Ref<engine::GameObject> m_HeadIcon;
  engine::Ref<engine::Text> m_TextLv;
  bool m_AllowDrag = true;

  uint32_t actorUid = 0;
  // The unit's character and level as last shown (dialog pictures of units that are gone).
  int cfgId = 0, level = 0;
  engine::Ref<Panel_Combine> panel_Combine;
  // Set once the token's unit was merged away or sold: it takes no further drags.
  bool spent = false;

  // The roster entry of the unit shown, or null when the roster no longer holds it.
  PlayerDataClass::Actor* actor() const;
  void Init(const PlayerDataClass::Actor& info, Panel_Combine* combine);
  // The level label shows the level a merge would give (level + 2, levels being shown from 1).
  void ShowNextLevel();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_HeadIcon", m_HeadIcon);
    v.Field("m_TextLv", m_TextLv);
    v.Field("m_AllowDrag", m_AllowDrag);
  }

 private:
  void ShowHead(int characterId);
  int shownHead_ = 0;
};

// One row of the shop list: a character for sale at the level the shop sells it.
class CombineShopItem : public engine::ComponentOf<CombineShopItem> {
 public:
  static constexpr const char* kTypeName = "CombineShopItem";

  engine::Ref<engine::GameObject> m_HeadIcon;
  engine::Ref<engine::Text> m_TextLv, m_TextPrice;
  engine::Ref<engine::GameObject> m_Locked;
  engine::Ref<engine::Text> m_TextLock;
  // The character's name, so a row reads at a glance (optional).
  engine::Ref<engine::Text> m_TextName;

  engine::Ref<Panel_Combine> panel_Combine;
  const ConfigData::角色Data* configData = nullptr;
  std::string currentPrice = "0";
  int currentLv = 0;
  int unlockLevel = -1;

  void Init(const ConfigData::角色Data& data, int unlockLv, Panel_Combine* combine);
  // Locks or unlocks the row by the highest stage cleared and prices the level the shop sells.
  void SetPrice();
  bool locked() const;
  // The row's button.
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_HeadIcon", m_HeadIcon);
    v.Field("m_TextLv", m_TextLv);
    v.Field("m_TextPrice", m_TextPrice);
    v.Field("m_Locked", m_Locked);
    v.Field("m_TextLock", m_TextLock);
    v.Field("m_TextName", m_TextName);
  }
};

// The merge dialog for two units of different characters: both results at 50 %.
class CombineConfirm : public engine::ComponentOf<CombineConfirm> {
 public:
  static constexpr const char* kTypeName = "CombineConfirm";

  engine::Ref<CombineUnitItem> m_Head_1, m_Head_2, m_Head_3, m_Head_4;
  engine::Ref<engine::Text> m_TextPercent_1, m_TextPercent_2;
  engine::Ref<engine::GameObject> m_ButtonSwitch;
  std::vector<engine::Ref<engine::GameObject>> m_Result2;
  engine::Ref<engine::Button> m_ButtonConfirm, m_ButtonCancel, m_SwitchButton;

  void Show(CombineUnitItem* actor1, CombineUnitItem* actor2);
  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

// The sell dialog: the unit and what it sells for.
class CombineSellConfirm : public engine::ComponentOf<CombineSellConfirm> {
 public:
  static constexpr const char* kTypeName = "CombineSellConfirm";

  engine::Ref<CombineUnitItem> m_HeadIcon;
  engine::Ref<engine::Text> m_TextPrice;
  engine::Ref<engine::Button> m_ButtonConfirm, m_ButtonCancel;
  engine::Ref<CombineUnitItem> sellActor;
  std::string currentPrice = "0";

  void Show(CombineUnitItem* actor);
  // Sells what the dialog was opened for, once: the dialog forgets its unit first, so a second
  // press (or a second callback in the same frame) finds nothing to sell.
  void OnSellConfirm();
  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

class Panel_Combine : public engine::ComponentOf<Panel_Combine, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Combine";

  engine::Ref<engine::ScrollRect> m_ShopContainer;
  engine::Ref<engine::GameObject> m_ShopItemPrefab, m_ActorItemPrefab;
  engine::Ref<CombineConfirm> m_Confirm;
  std::vector<engine::Ref<engine::GameObject>> m_Slots;
  engine::Ref<engine::GameObject> m_SellTip;
  engine::Ref<engine::Text> m_SellPrice;
  engine::Ref<CombineSellConfirm> m_SellConfirm;
  engine::Ref<engine::GameObject> m_Recycle;
  engine::Ref<engine::GameObject> m_TutorialFinger, m_TutorialTip;

  engine::Tween tipTween, fingerTween;
  engine::Ref<CombineUnitItem> sourceActor;
  engine::Ref<engine::GameObject> targetSlot;
  bool init = false;

  void OnShow() override;
  // Buys one unit of cfg at level lv for price; true when the unit was placed (false, with a
  // tip, when the gold does not reach the price or the board is full).
  bool OnShopItemClick(const ConfigData::角色Data& cfg, const std::string& price, int lv);
  // The first slot with no token and no owned unit assigned; -1 when the board is full.
  int GetEmptySlotIndex() const;

  void OnActorBeginDrag(CombineUnitItem* item);
  void OnActorDrag(engine::Vector3 pos);
  void OnActorEndDrag(engine::Vector3 pos);
  engine::GameObject* GetCrossSlot(engine::Vector3 pos) const;
  int GetSlotIndex(const engine::GameObject* slot) const;
  void OnActorSetup(CombineUnitItem* source, engine::GameObject* slot);
  void OnActorCombine(CombineUnitItem* source, engine::GameObject* slot);

  void OnConfirmCombine();
  void OnConfirmSwitch();
  void OnConfirmCancel();
  void OnSellCancel();
  void OnSellActor(CombineUnitItem* actor, const std::string& price);
  void ShowTutorial();
  void HideTutorial();

  // The token standing in a slot, or null.
  CombineUnitItem* TokenIn(const engine::GameObject* slot) const;
  const std::vector<engine::Ref<CombineShopItem>>& shopItems() const { return shopItems_; }
  bool DialogOpen() const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void BuildShop();
  void BuildTokens();
  // Puts units whose saved slot is outside the board, or taken by another unit, into free slots.
  void RepairSlots();
  CombineUnitItem* MakeToken(const PlayerDataClass::Actor& actor);
  void PutIn(CombineUnitItem* token, engine::GameObject* slot);
  void ReturnToSlot(CombineUnitItem* token);
  void SetSlotAlpha(engine::GameObject* slot, float alpha);
  void RefreshShopRow(int cfgId);
  int GetSlotIndexQuiet(const engine::GameObject* slot) const;
  // Whether the two tokens still name two different owned units of equal level, each in the
  // slot its token stands in.
  bool CanMerge(CombineUnitItem* source, CombineUnitItem* target) const;

  std::vector<engine::Ref<CombineShopItem>> shopItems_;
  engine::Ref<engine::GameObject> dimmedSlot_;
  // The pair the merge dialog was opened for.
  uint32_t pendingSource_ = 0, pendingTarget_ = 0;
};
