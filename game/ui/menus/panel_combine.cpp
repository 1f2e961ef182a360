/*
 * Runs the merge board: units bought from a shop list sit as tokens in slots and are dragged to
 * move, swap, merge or sell. Tokens show PlayerData::Actors, where each unit's Index names its
 * slot in m_Slots, so token and Index must change together before a save. A drag goes through
 * begin, drag and end; the end picks the action or opens a dialog, whose answer comes back through
 * the OnConfirm and OnSell methods. sourceActor and targetSlot carry the drag across that wait,
 * and no other drag is accepted meanwhile.
 */
#include "game/ui/menus/panel_combine.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"

using engine::GameObject;
using engine::Vector3;
using PlayerDataClass::Actor;

namespace {
constexpr int kTutorialCharacter = 10101;
constexpr float kDimmedAlpha = 0.5f;
}  // namespace

void Panel_Combine::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_ShopContainer", m_ShopContainer);
  v.Field("m_ShopItemPrefab", m_ShopItemPrefab);
  v.Field("m_ActorItemPrefab", m_ActorItemPrefab);
  v.Field("m_Confirm", m_Confirm);
  v.Field("m_Slots", m_Slots);
  v.Field("m_SellTip", m_SellTip);
  v.Field("m_SellPrice", m_SellPrice);
  v.Field("m_SellConfirm", m_SellConfirm);
  v.Field("m_Recycle", m_Recycle);
  v.Field("m_TutorialFinger", m_TutorialFinger);
  v.Field("m_TutorialTip", m_TutorialTip);
}

// The page is built when it first becomes active: the shop list, then the tokens of every
// owned unit. Buying before that (the free-soldier offer) only adds to the roster; the token is
// made here with the others.
void Panel_Combine::Awake() {
  // The dialogs must start inactive, because DialogOpen reads their active state and refuses drags
  // while one is up.
  if (CombineConfirm* c = m_Confirm.Get()) c->gameObject()->SetActive(false);
  if (CombineSellConfirm* s = m_SellConfirm.Get()) s->gameObject()->SetActive(false);
  menu::SetActive(m_TutorialTip, false);
  menu::SetActive(m_TutorialFinger, false);
  menu::SetActive(m_SellTip, false);
  BuildShop();
  BuildTokens();
}

void Panel_Combine::BuildShop() {
  engine::ScrollRect* scroll = m_ShopContainer.Get();
  engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  GameObject* rowTemplate = m_ShopItemPrefab.Get();
  if (!content || !rowTemplate) {
    engine::Log::Error("Panel_Combine: the shop list has no content or no row template");
    return;
  }
  // Rows already present mean the list was built; a second pass would double it.
  if (content->transform().childCount() > 0) return;
  // Ordered by unlock stage; a tie (which the shipped tables do not have) keeps table order.
  std::multimap<int, const ConfigData::角色Data*> byStage;
  // A unit priced 0 is left out of the shop. The rest go into a map keyed by unlock stage, which
  // yields the rows in rising order.
  for (const ConfigData::角色Data& row : ConfigTables::角色::Items)
    if (!Helper::Equal(row.价格, "0")) byStage.emplace(Helper::GetUnlockLevel(row.编号), &row);
  for (const auto& [stage, row] : byStage) {
    GameObject* o = engine::Instantiate(*rowTemplate, content->gameObject());
    o->SetActive(true);
    o->transform().setLocalScale({1, 1, 1});
    if (CombineShopItem* item = o->GetComponent<CombineShopItem>()) {
      item->Init(*row, stage, this);
      shopItems_.emplace_back(item);
    }
  }
}

void Panel_Combine::BuildTokens() {
  if (init) return;
  // Must precede the tokens: MakeToken places a unit by its Index and makes nothing for one out of
  // range.
  RepairSlots();
  for (const auto& entry : PlayerData::Actors.Items) MakeToken(entry.second);
  tipTween.Kill();
  if (GameObject* tip = m_SellTip.Get()) {
    // Made once and left paused; each drag plays it and pauses it again instead of building a new
    // tween.
    tipTween = engine::Tweens::LocalMoveY(tip->transform(), -10, 0.5f)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetAutoKill(false)
                   .SetTarget(this);
    tipTween.Pause();
  }
  init = true;
}

void Panel_Combine::RepairSlots() {
  const int slotCount = static_cast<int>(m_Slots.size());
  // Two passes, so that a unit with a bad index can't take a slot that a later unit rightly holds.
  // With 4 slots and indexes 9, 0, 0, the first 0 stays, then 9 moves to slot 1 and the second 0
  // to slot 2.
  std::vector<bool> taken(static_cast<size_t>(std::max(slotCount, 0)), false);
  std::vector<Actor*> homeless;
  for (auto& entry : PlayerData::Actors.Items) {
    Actor& a = entry.second;
    if (a.Index >= 0 && a.Index < slotCount && !taken[static_cast<size_t>(a.Index)]) {
      taken[static_cast<size_t>(a.Index)] = true;
    } else {
      homeless.push_back(&a);
    }
  }
  // A roster without conflicts is not saved again.
  if (homeless.empty()) return;
  for (Actor* a : homeless) {
    auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) {
      engine::Log::Error("Panel_Combine: no free slot for unit " + std::to_string(a->UID) + ", it stays off the board");
      continue;
    }
    const int slot = static_cast<int>(free - taken.begin());
    engine::Log::Error("Panel_Combine: unit " + std::to_string(a->UID) + " had slot " + std::to_string(a->Index) +
                       ", moved to free slot " + std::to_string(slot));
    a->Index = slot;
    *free = true;
  }
  PlayerData::Actors.Save();
}

CombineUnitItem* Panel_Combine::MakeToken(const Actor& actor) {
  GameObject* tokenTemplate = m_ActorItemPrefab.Get();
  if (!tokenTemplate || actor.Index < 0 || static_cast<size_t>(actor.Index) >= m_Slots.size()) return nullptr;
  GameObject* slot = m_Slots[static_cast<size_t>(actor.Index)].Get();
  if (!slot) return nullptr;
  GameObject* o = engine::Instantiate(*tokenTemplate, slot);
  o->SetActive(true);
  CombineUnitItem* token = o->GetComponent<CombineUnitItem>();
  if (!token) {
    engine::Log::Error("Panel_Combine: the token template has no CombineUnitItem");
    engine::Destroy(o);
    return nullptr;
  }
  token->Init(actor, this);
  PutIn(token, slot);
  return token;
}

void Panel_Combine::PutIn(CombineUnitItem* token, GameObject* slot) {
  token->transform().SetParent(&slot->transform(), false);
  token->transform().setLocalPosition({0, 0, 0});
}

void Panel_Combine::ReturnToSlot(CombineUnitItem* token) {
  // Enough to undo a drag: dragging moves the token but leaves it a child of its slot.
  if (token) token->transform().setLocalPosition({0, 0, 0});
}

void Panel_Combine::OnShow() { ShowTutorial(); }

bool Panel_Combine::OnShopItemClick(const ConfigData::角色Data& cfg, const std::string& price, int lv) {
  if (!menu_spending::CanSpend(PlayerData::Account.Gold, price)) {
    UIController::Instance().ShowTip("Not enough gold.");
    return false;
  }
  const int slot = GetEmptySlotIndex();
  // Gold and slot are both checked before anything changes, so a refusal has nothing to undo.
  if (slot == -1) {
    UIController::Instance().ShowTip("Can not find empty slot.");
    return false;
  }
  Actor& actor = PlayerData::NewActorItem(static_cast<uint32_t>(cfg.编号), slot);
  // Clamped first, as a negative level cast to unsigned would become a huge one.
  actor.Level = static_cast<uint32_t>(std::max(lv, 0));
  if (init) MakeToken(actor);
  PlayerData::Account.Gold = Helper::Sub(PlayerData::Account.Gold, price);
  menu_spending::RollGoldCounter();
  {
    engine::Prefs::Transaction together;  // the unit, its key seed and its price are one write
    PlayerData::Actors.Save();
    PlayerData::Account.Save();
  }
  ShowTutorial();
  return true;
}

int Panel_Combine::GetEmptySlotIndex() const {
  for (size_t i = 0; i < m_Slots.size(); ++i) {
    const GameObject* slot = m_Slots[i].Get();
    // Free means no child in the scene and no owner in the roster. The second test matters before
    // BuildTokens has run, when a slot can be childless although a unit already claims it.
    if (!slot || slot->transform().childCount() > 0) continue;
    bool assigned = false;
    for (const auto& entry : PlayerData::Actors.Items)
      if (entry.second.Index == static_cast<int>(i)) assigned = true;
    if (!assigned) return static_cast<int>(i);
  }
  return -1;
}

bool Panel_Combine::DialogOpen() const {
  const CombineConfirm* c = m_Confirm.Get();
  const CombineSellConfirm* s = m_SellConfirm.Get();
  return (c && c->gameObject()->activeSelf()) || (s && s->gameObject()->activeSelf());
}

void Panel_Combine::OnActorBeginDrag(CombineUnitItem* item) {
  // An open dialog acts on the drag it was opened for; no other drag may change that.
  if (!item || item->spent || DialogOpen()) return;
  const Actor* actor = item->actor();
  if (!actor) return;
  sourceActor = item;
  targetSlot = nullptr;
  // Puts the slot last among its siblings so the dragged token draws over the others. Slot numbers
  // come from m_Slots, not sibling order, so they don't shift.
  if (engine::Transform* slot = item->transform().parent()) slot->SetAsLastSibling();
  if (engine::Text* price = m_SellPrice.Get()) price->text = Helper::NumberToUnitNumber(Helper::GetActorSellPrice(*actor));
  menu::SetActive(m_SellTip, true);
  tipTween.Play();
}

void Panel_Combine::OnActorDrag(Vector3 pos) {
  CombineUnitItem* source = sourceActor.Get();
  if (!source || source->spent || DialogOpen()) return;
  source->transform().setPosition({pos.x, pos.y, source->transform().position().z});
  GameObject* over = GetCrossSlot(pos);
  // Only a change of slot restores the old one to full alpha; leaving all slots gives null, which
  // SetSlotAlpha ignores.
  if (over != dimmedSlot_.Get()) {
    SetSlotAlpha(dimmedSlot_.Get(), 1);
    dimmedSlot_ = over;
  }
  SetSlotAlpha(over, kDimmedAlpha);
}

void Panel_Combine::SetSlotAlpha(GameObject* slot, float alpha) {
  if (slot) engine::GetOrAddComponent<engine::CanvasGroup>(slot)->alpha = alpha;
}

void Panel_Combine::OnActorEndDrag(Vector3 pos) {
  CombineUnitItem* source = sourceActor.Get();
  if (!source || source->spent || DialogOpen()) return;
  // This cleanup comes before the branches, so tip and dimming end whatever the drop turns out to
  // be.
  menu::SetActive(m_SellTip, false);
  tipTween.Pause();
  SetSlotAlpha(dimmedSlot_.Get(), 1);
  dimmedSlot_ = nullptr;
  // The token's own slot is never returned, so a drop at home takes the no-slot path and snaps
  // back, unless it lies over the recycle area.
  GameObject* slot = GetCrossSlot(pos);
  targetSlot = slot;
  if (!slot) {
    GameObject* recycle = m_Recycle.Get();
    if (menu::Contains(recycle, pos)) {
      if (CombineSellConfirm* sell = m_SellConfirm.Get()) sell->Show(source);
    } else {
      ReturnToSlot(source);
    }
    return;
  }
  CombineUnitItem* occupant = TokenIn(slot);
  const Actor* a = source->actor();
  const Actor* b = occupant ? occupant->actor() : nullptr;
  // An empty slot means a move, and unequal levels a swap. Equal levels merge: at once for the
  // same CfgId, after a question for different ones.
  if (!occupant || !b) {
    OnActorSetup(source, slot);
  } else if (a && a->Level == b->Level) {
    if (a->CfgId == b->CfgId) {
      OnConfirmCombine();
    } else if (CombineConfirm* confirm = m_Confirm.Get()) {
      // Ids rather than pointers record the pair, so the answer can be checked against the tokens
      // found then.
      pendingSource_ = a->UID;
      pendingTarget_ = b->UID;
      confirm->Show(source, occupant);
    }
  } else {
    OnActorSetup(source, slot);
  }
}

GameObject* Panel_Combine::GetCrossSlot(Vector3 pos) const {
  const CombineUnitItem* source = sourceActor.Get();
  const engine::Transform* own = source ? source->transform().parent() : nullptr;
  for (const auto& ref : m_Slots) {
    GameObject* slot = ref.Get();
    if (!slot || (own && &slot->transform() == own)) continue;
    if (menu::Contains(slot, pos)) return slot;
  }
  return nullptr;
}

int Panel_Combine::GetSlotIndexQuiet(const GameObject* slot) const {
  for (size_t i = 0; i < m_Slots.size(); ++i)
    if (slot && m_Slots[i].Get() == slot) return static_cast<int>(i);
  return -1;
}

int Panel_Combine::GetSlotIndex(const GameObject* slot) const {
  const int index = GetSlotIndexQuiet(slot);
  if (index >= 0) return index;
  engine::Log::Error(std::string("Wrong Target Slot=") + (slot ? slot->name : "none"));
  return -1;
}

CombineUnitItem* Panel_Combine::TokenIn(const GameObject* slot) const {
  if (!slot) return nullptr;
  // Spent tokens don't count as occupants, so one that is being merged or sold can't be a target.
  for (GameObject* child : slot->transform().children())
    if (CombineUnitItem* t = child->GetComponent<CombineUnitItem>(); t && t->IsAlive() && !t->spent) return t;
  return nullptr;
}

void Panel_Combine::OnActorSetup(CombineUnitItem* source, GameObject* slot) {
  Actor* actor = source ? source->actor() : nullptr;
  if (!actor || !slot) return;
  CombineUnitItem* occupant = TokenIn(slot);
  Actor* other = occupant ? occupant->actor() : nullptr;
  if (!occupant || !other) {
    // The index is found before the token moves; with -1 the token stays in its old slot and snaps
    // back.
    const int index = GetSlotIndex(slot);
    if (index >= 0) {
      PutIn(source, slot);
      actor->Index = index;
    }
    ReturnToSlot(source);
  } else {
    // Read before either token moves, since PutIn changes the parent.
    GameObject* sourceSlot = source->transform().parent() ? source->transform().parent()->gameObject() : nullptr;
    if (!sourceSlot) return;
    // A token from slot 2 dropped on one in slot 5 leaves them with indexes 5 and 2, matching the
    // two PutIn calls.
    std::swap(actor->Index, other->Index);
    PutIn(occupant, sourceSlot);
    PutIn(source, slot);
  }
  ShowTutorial();
  PlayerData::Actors.Save();
}

bool Panel_Combine::CanMerge(CombineUnitItem* source, CombineUnitItem* target) const {
  if (!source || !target || source == target || source->spent || target->spent) return false;
  const Actor* a = source->actor();
  const Actor* b = target->actor();
  if (!a || !b || a->UID == b->UID || a->Level != b->Level) return false;
  const GameObject* targetSlotObj = target->transform().parent() ? target->transform().parent()->gameObject() : nullptr;
  // The scene and the roster must agree on the target's slot, because the merged unit is stored
  // under b's Index and would otherwise appear elsewhere.
  return GetSlotIndexQuiet(targetSlotObj) == b->Index;
}

void Panel_Combine::OnActorCombine(CombineUnitItem* source, GameObject* slot) {
  CombineUnitItem* target = TokenIn(slot);
  if (!CanMerge(source, target)) return;
  // Copies, because the erasures below remove the entries these pointers lead to.
  const Actor a = *source->actor();
  const Actor b = *target->actor();
  // For the same CfgId no random number is drawn; otherwise either kind survives with about even
  // odds.
  const Actor& chosen = (a.CfgId == b.CfgId || engine::Random::Range(1, 101) <= 50) ? a : b;
  // Both tokens are spent before anything else changes, so a repeated callback finds nothing.
  source->spent = true;
  target->spent = true;
  engine::Destroy(source->gameObject());
  engine::Destroy(target->gameObject());
  // Detaching empties the slots at once for code that counts children, such as GetEmptySlotIndex,
  // without relying on when Destroy takes effect.
  source->transform().SetParent(nullptr, true);
  target->transform().SetParent(nullptr, true);
  // The merged unit's income is paid up to now: what the two had not collected is dropped.
  Actor merged(chosen.UID, chosen.CfgId, b.Index, chosen.Level + 1);
  // Both go before the Set, as the merged unit reuses one of their ids and would be erased with
  // it.
  PlayerData::Actors.Items.Erase(a.UID);
  PlayerData::Actors.Items.Erase(b.UID);
  Actor& stored = PlayerData::Actors.Items.Set(merged.UID, merged);
  MakeToken(stored);
  // HistoryLevel keeps the highest level reached per CfgId, so it only rises here; a missing entry
  // is created.
  const uint32_t* reached = PlayerData::Actors.HistoryLevel.Find(merged.CfgId);
  if (!reached || *reached < merged.Level) PlayerData::Actors.HistoryLevel.Set(merged.CfgId, merged.Level);
  RefreshShopRow(static_cast<int>(merged.CfgId));
  PlayerData::Actors.Save();
  ShowTutorial();
}

void Panel_Combine::RefreshShopRow(int cfgId) {
  for (const auto& ref : shopItems_)
    if (CombineShopItem* item = ref.Get(); item && item->configData && item->configData->编号 == cfgId) item->SetPrice();
}

void Panel_Combine::OnConfirmCombine() {
  CombineUnitItem* source = sourceActor.Get();
  GameObject* slot = targetSlot.Get();
  CombineUnitItem* target = TokenIn(slot);
  // Reached from the dialog or straight from OnActorEndDrag, and the active state tells which. It
  // must be read before the dialog is closed below.
  const bool viaDialog = m_Confirm.Get() && m_Confirm->gameObject()->activeSelf();
  // A dialog merges only the pair it was opened for.
  const bool samePair = !viaDialog || (source && target && source->actorUid == pendingSource_ &&
                                       target->actorUid == pendingTarget_);
  pendingSource_ = pendingTarget_ = 0;
  if (CombineConfirm* c = m_Confirm.Get()) c->gameObject()->SetActive(false);
  if (samePair) OnActorCombine(source, slot);
  else ReturnToSlot(source);
  sourceActor = nullptr;
  targetSlot = nullptr;
}

void Panel_Combine::OnConfirmSwitch() {
  CombineConfirm* c = m_Confirm.Get();
  // Works only while the dialog is up, so a repeated press can't swap twice.
  if (!c || !c->gameObject()->activeSelf()) return;
  c->gameObject()->SetActive(false);
  pendingSource_ = pendingTarget_ = 0;
  OnActorSetup(sourceActor.Get(), targetSlot.Get());
  sourceActor = nullptr;
  targetSlot = nullptr;
}

void Panel_Combine::OnConfirmCancel() {
  ReturnToSlot(sourceActor.Get());
  pendingSource_ = pendingTarget_ = 0;
  if (CombineConfirm* c = m_Confirm.Get()) c->gameObject()->SetActive(false);
}

void Panel_Combine::OnSellCancel() {
  ReturnToSlot(sourceActor.Get());
  if (CombineSellConfirm* s = m_SellConfirm.Get()) {
    s->sellActor = nullptr;
    s->gameObject()->SetActive(false);
  }
}

void Panel_Combine::OnSellActor(CombineUnitItem* actor, const std::string& price) {
  if (!actor || actor->spent || !actor->IsAlive()) return;
  const uint32_t uid = actor->actorUid;
  // The token is spent and the unit leaves the roster before the gold is paid: no second pay.
  actor->spent = true;
  // A unit no longer in the roster earns nothing.
  if (!PlayerData::Actors.Items.Erase(uid)) return;
  engine::Destroy(actor->gameObject());
  actor->transform().SetParent(nullptr, true);
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, price);
  {
    engine::Prefs::Transaction together;  // the unit leaves as its price is paid, in one write
    PlayerData::Actors.Save();
    PlayerData::Account.Save();
  }
  menu_spending::RollGoldCounter();
  if (CombineSellConfirm* s = m_SellConfirm.Get()) s->gameObject()->SetActive(false);
  sourceActor = nullptr;
  ShowTutorial();
}

void Panel_Combine::ShowTutorial() {
  const uint32_t* merged = PlayerData::Actors.HistoryLevel.Find(kTutorialCharacter);
  const Actor* first = nullptr;
  const Actor* second = nullptr;
  // The hint is for a player whose recorded best for this unit is still 0, and it needs two level
  // 0 copies in different slots. Merging them raises the record to 1 and ends the hint.
  if (merged && *merged == 0) {
    for (const auto& entry : PlayerData::Actors.Items) {
      const Actor& a = entry.second;
      if (a.CfgId != kTutorialCharacter || a.Level != 0) continue;
      if (!first) first = &a;
      else if (a.Index != first->Index) {
        second = &a;
        break;
      }
    }
  }
  GameObject* finger = m_TutorialFinger.Get();
  GameObject* from = first ? menu::At(m_Slots, first->Index) : nullptr;
  GameObject* to = second ? menu::At(m_Slots, second->Index) : nullptr;
  // One copy alone leaves the destination null, so the finger is hidden then as well.
  if (!finger || !from || !to) {
    HideTutorial();
    return;
  }
  fingerTween.Kill();
  // The tween runs between the positions read now and doesn't follow later moves, which is why
  // buying, moving, merging and selling each call ShowTutorial again.
  finger->transform().setPosition(from->transform().position());
  fingerTween = engine::Tweens::Move(finger->transform(), to->transform().position(), 0.5f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetTarget(this);
  menu::SetActive(m_TutorialTip, true);
  finger->SetActive(true);
}

void Panel_Combine::HideTutorial() {
  fingerTween.Kill();
  menu::SetActive(m_TutorialTip, false);
  menu::SetActive(m_TutorialFinger, false);
}
