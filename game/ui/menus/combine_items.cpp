// The merge board's token, shop row and its two dialogs.
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/panel_combine.h"

using engine::GameObject;

namespace {

// Places a copy of a character's head picture (the template at its 头像路径) under `holder`,
// replacing the one shown before.
void ShowHeadPicture(GameObject* holder, int characterId, float scale) {
  if (!holder) return;
  // Walks a copy of the child list, as destroying children may change the list itself. The old
  // picture goes before the lookups, so an unknown character or a missing template leaves the
  // holder empty.
  for (GameObject* child : std::vector<GameObject*>(holder->transform().children())) engine::Destroy(child);
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(characterId);
  if (!row) return;
  engine::Ref<GameObject> head = engine::Resources::Load<GameObject>(row->头像路径);
  if (!head.Get()) {
    engine::Log::Error("head picture missing: " + row->头像路径);
    return;
  }
  GameObject* o = engine::Instantiate(*head.Get(), holder);
  // The copy is switched on explicitly, so the template itself may be stored inactive.
  o->SetActive(true);
  o->transform().setLocalScale({scale, scale, 1});
  o->transform().setLocalPosition({0, 0, 0});
}

}  // namespace

// ---- CombineUnitItem ----

PlayerDataClass::Actor* CombineUnitItem::actor() const {
  // Looked up by UID on each call and not kept as a pointer, so a unit that has left the save
  // gives null; callers must test for it.
  return PlayerData::Actors.Items.Find(actorUid);
}

void CombineUnitItem::Init(const PlayerDataClass::Actor& info, Panel_Combine* combine) {
  // The token copies these values, so a later change to the saved unit shows only after another
  // Init. The dialogs pass a null `combine`, which makes their heads ignore drags.
  actorUid = info.UID;
  cfgId = static_cast<int>(info.CfgId);
  level = static_cast<int>(info.Level);
  panel_Combine = combine;
  spent = false;
  ShowHead(cfgId);
  // Levels are stored from 0 and shown from 1, so level 4 reads "5".
  menu::SetText(m_TextLv, std::to_string(level + 1));
}

void CombineUnitItem::ShowHead(int characterId) {
  // Keeps the picture when the same character is shown again, which spares a destroy and a new
  // copy on each Init. The child count matters: after a failed load the holder is empty, so the
  // next call tries again.
  if (shownHead_ == characterId && m_HeadIcon.Get() && m_HeadIcon->transform().childCount() > 0) return;
  ShowHeadPicture(m_HeadIcon.Get(), characterId, 1);
  shownHead_ = characterId;
}

// One above the label Init writes: level 4 reads "6" instead of "5". The stored level is
// unchanged, so Init must come first and a later Init undoes this.
void CombineUnitItem::ShowNextLevel() { menu::SetText(m_TextLv, std::to_string(level + 2)); }

void CombineUnitItem::OnBeginDrag(engine::PointerEventData&) {
  // The three drag handlers share this test, so a token without a board or with dragging off does
  // nothing.
  if (m_AllowDrag && panel_Combine.Get()) panel_Combine->OnActorBeginDrag(this);
}

void CombineUnitItem::OnDrag(engine::PointerEventData& e) {
  if (m_AllowDrag && panel_Combine.Get()) panel_Combine->OnActorDrag({e.position.x, e.position.y, 0});
}

void CombineUnitItem::OnEndDrag(engine::PointerEventData& e) {
  if (m_AllowDrag && panel_Combine.Get()) panel_Combine->OnActorEndDrag({e.position.x, e.position.y, 0});
}

// ---- CombineShopItem ----

void CombineShopItem::Init(const ConfigData::角色Data& data, int unlockLv, Panel_Combine* combine) {
  // Keeps a pointer to the caller's row, so the row must outlive this item.
  configData = &data;
  unlockLevel = unlockLv;
  panel_Combine = combine;
  ShowHeadPicture(m_HeadIcon.Get(), data.编号, 0.8f);
  menu::SetText(m_TextName, Language::GetValue(data.角色));
  if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
    // Init can run again on the same item; without this, each run would add a listener and one
    // click would buy several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClick(); });
  }
  SetPrice();
}

bool CombineShopItem::locked() const {
  // -1 stays locked at any stage. Otherwise the item opens on reaching the stage: with unlockLevel
  // 5, stage 4 is locked and stage 5 is open.
  return unlockLevel == -1 || PlayerData::Account.StageLv < unlockLevel;
}

void CombineShopItem::SetPrice() {
  const bool isLocked = locked();
  menu::SetActive(m_Locked, isLocked);
  menu::SetText(m_TextLock, "Unlock Stage : " + std::to_string(unlockLevel));
  // A locked item keeps its old level and price; OnClick tests the lock before it uses them.
  if (isLocked || !configData) return;
  currentLv = PlayerData::GetActorBuyLevel(configData->编号);
  menu::SetText(m_TextLv, std::to_string(currentLv + 1));
  currentPrice = Helper::GetActorBuyPrice(configData->编号, currentLv);
  menu::SetText(m_TextPrice, Helper::NumberToUnitNumber(currentPrice));
}

void CombineShopItem::OnClick() {
  if (!configData) return;
  if (locked()) {
    engine::Log::Info("Locked Item Id=" + std::to_string(configData->编号));
    return;
  }
  // Buys at the price and level last shown, not at freshly computed ones, so SetPrice has to run
  // again whenever either changes.
  if (Panel_Combine* board = panel_Combine.Get()) board->OnShopItemClick(*configData, currentPrice, currentLv);
}

// ---- CombineConfirm ----

void CombineConfirm::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Head_1", m_Head_1);
  v.Field("m_Head_2", m_Head_2);
  v.Field("m_Head_3", m_Head_3);
  v.Field("m_Head_4", m_Head_4);
  v.Field("m_TextPercent_1", m_TextPercent_1);
  v.Field("m_TextPercent_2", m_TextPercent_2);
  v.Field("m_ButtonSwitch", m_ButtonSwitch);
  v.Field("m_Result2", m_Result2);
  v.Field("m_ButtonConfirm", m_ButtonConfirm);
  v.Field("m_ButtonCancel", m_ButtonCancel);
  v.Field("m_SwitchButton", m_SwitchButton);
}

void CombineConfirm::Awake() {
  // Ties a button to a method of the board. The board is searched for among the parents at click
  // time, so it need not be there when the dialog wakes; with no board the click does nothing.
  auto bind = [this](engine::Ref<engine::Button>& b, void (Panel_Combine::*fn)()) {
    if (engine::Button* button = b.Get())
      button->onClick.AddListener([this, fn] {
        if (Panel_Combine* board = gameObject()->GetComponentInParent<Panel_Combine>()) (board->*fn)();
      });
  };
  bind(m_ButtonConfirm, &Panel_Combine::OnConfirmCombine);
  bind(m_ButtonCancel, &Panel_Combine::OnConfirmCancel);
  bind(m_SwitchButton, &Panel_Combine::OnConfirmSwitch);
}

void CombineConfirm::Show(CombineUnitItem* actor1, CombineUnitItem* actor2) {
  const PlayerDataClass::Actor* a = actor1 ? actor1->actor() : nullptr;
  const PlayerDataClass::Actor* b = actor2 ? actor2->actor() : nullptr;
  // If either unit has left the save, nothing is touched and the dialog is not opened.
  if (!a || !b) return;
  auto show = [](engine::Ref<CombineUnitItem>& head, const PlayerDataClass::Actor& unit) {
    if (CombineUnitItem* h = head.Get()) h->Init(unit, nullptr);
    return head.Get();
  };
  show(m_Head_1, *a);
  show(m_Head_2, *b);
  // The first result is the first unit one level up: a unit of level 2 shows "3" in its own head
  // and "4" here.
  CombineUnitItem* result1 = show(m_Head_3, *a);
  const bool sameCharacter = a->CfgId == b->CfgId;
  if (result1) result1->ShowNextLevel();
  // Two units of one character have a single certain result. Different ones have two at 50% each,
  // the second being the other unit one level up, and just then are the second result and the
  // switch button shown.
  if (sameCharacter) {
    menu::SetText(m_TextPercent_1, "100%");
  } else {
    if (CombineUnitItem* result2 = show(m_Head_4, *b)) result2->ShowNextLevel();
    menu::SetText(m_TextPercent_1, "50%");
    menu::SetText(m_TextPercent_2, "50%");
  }
  for (auto& o : m_Result2) menu::SetActive(o, !sameCharacter);
  menu::SetActive(m_ButtonSwitch, !sameCharacter);
  gameObject()->SetActive(true);
}

// ---- CombineSellConfirm ----

void CombineSellConfirm::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_HeadIcon", m_HeadIcon);
  v.Field("m_TextPrice", m_TextPrice);
  v.Field("m_ButtonConfirm", m_ButtonConfirm);
  v.Field("m_ButtonCancel", m_ButtonCancel);
}

void CombineSellConfirm::Awake() {
  if (engine::Button* b = m_ButtonConfirm.Get()) b->onClick.AddListener([this] { OnSellConfirm(); });
  if (engine::Button* b = m_ButtonCancel.Get())
    b->onClick.AddListener([this] {
      if (Panel_Combine* board = gameObject()->GetComponentInParent<Panel_Combine>()) board->OnSellCancel();
    });
}

void CombineSellConfirm::Show(CombineUnitItem* actor) {
  const PlayerDataClass::Actor* unit = actor ? actor->actor() : nullptr;
  if (!unit) return;
  if (CombineUnitItem* head = m_HeadIcon.Get()) head->Init(*unit, nullptr);
  // Fixed when the dialog opens and passed on as it is at confirmation, so the sale uses the
  // amount the player saw.
  currentPrice = Helper::GetActorSellPrice(*unit);
  menu::SetText(m_TextPrice, Helper::NumberToUnitNumber(currentPrice));
  sellActor = actor;
  gameObject()->SetActive(true);
}

void CombineSellConfirm::OnSellConfirm() {
  // The handle is taken and cleared before the sale, so a second click finds null and sells
  // nothing. A token destroyed in the meantime also reads as null here.
  CombineUnitItem* actor = sellActor.Get();
  sellActor = nullptr;
  if (!actor) return;
  if (Panel_Combine* board = gameObject()->GetComponentInParent<Panel_Combine>()) board->OnSellActor(actor, currentPrice);
}
