/*
 * Moves items through a fixed set of slots: Put reserves a slot and a charging indicator together,
 * Charge counts the indicator up and reveals the button, and Take empties the slot and hands back
 * the item's id. The skill and crate bars add their own id ranges and pass a taken id to the
 * plane. Build resets the shared state and sizes it, so Initialize has to come before any item is
 * put in. The generating list holds indexes into the generators, and each busy generator holds the
 * index of its slot.
 */
#include "game/ui/battle/battle_slot_bars.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cfg.h"
#include "game/stage/stage_manager.h"

namespace {
// An index outside the list gives an empty reference, so the scene may supply fewer pictures than
// there are slots.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : engine::Ref<T>();
}
// Switches off both the component and its object, unlike Shown, which toggles only the component
// and leaves the object active.
template <class T>
void Off(const engine::Ref<T>& r) {
  if (T* c = r.Get()) {
    c->setEnabled(false);
    c->gameObject()->SetActive(false);
  }
}
void Shown(const engine::Ref<engine::Image>& r, bool on) {
  if (engine::Image* i = r.Get()) i->setEnabled(on);
}
const std::string& Sprite(const std::vector<std::string>& list, int i) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : none;
}
float HalfScreenWidth() { return static_cast<float>(engine::Screen::width()) * 0.5f / Cfg::HeightRatio(); }
}  // namespace

// ---- Shared slots -----------------------------------------------------------------------------

bool SlotBar::SlotReady(int i) const {
  // The index is not checked here, so callers must keep it within 0 to SlotCount() - 1, as Take
  // does.
  const Slot& s = slots[static_cast<size_t>(i)];
  const engine::Image* b = s.btnImage.Get();
  // Ready means the slot holds an item, its button is enabled and no indicator is still charging
  // for it. When there is no button picture, the last test alone tells a charging item from a
  // finished one.
  return s.id >= 0 && (b ? b->enabled() : true) && [&] {
    for (int g : generatingList)
      if (generators[static_cast<size_t>(g)].slot == i) return false;
    return true;
  }();
}

void SlotBar::Build(int slotsCount, int generatorCount, float generateTime, const std::vector<engine::Ref<engine::Image>>& empties,
                    const std::vector<engine::Ref<engine::Image>>& buttons, const std::vector<engine::Ref<engine::GameObject>>& genObjects,
                    const std::vector<engine::Ref<engine::Image>>& genImages, const std::vector<engine::Ref<engine::Text>>& genTexts) {
  // Negative counts are treated as 0.
  slots.assign(static_cast<size_t>(std::max(0, slotsCount)), Slot{});
  for (int i = 0; i < SlotCount(); ++i) {
    slots[static_cast<size_t>(i)] = Slot{At(empties, i), At(buttons, i), -1};
    EmptySlot(slots[static_cast<size_t>(i)]);
  }
  // Scene pictures beyond the slot count are switched off: with 3 slots and 5 pictures, those at
  // index 3 and 4 go.
  for (int i = SlotCount(); i < static_cast<int>(std::max(empties.size(), buttons.size())); ++i) {
    Off(At(empties, i));
    Off(At(buttons, i));
  }
  generatingTime = generateTime;
  available = 0;
  // Cleared along with the generators, since old indexes could point past the end of the new list.
  generatingList.clear();
  generators.assign(static_cast<size_t>(std::max(0, generatorCount)), Generator{});
  generatorTexts.assign(generators.size(), "");
  for (int i = 0; i < GeneratorCount(); ++i) generators[static_cast<size_t>(i)] = Generator{At(genObjects, i), At(genImages, i), At(genTexts, i), -1, 0};
  for (int i = GeneratorCount(); i < static_cast<int>(genImages.size()); ++i) Shown(At(genImages, i), false);
  // Indicators stay hidden until Put gives them an item.
  for (const auto& o : genObjects)
    if (engine::GameObject* g = o.Get()) g->SetActive(false);
}

void SlotBar::BindButtons(const std::vector<engine::Ref<engine::Image>>& buttons, const std::function<void(int)>& use) {
  // Initialize may run again for the same bar, and a second set of listeners would call use twice
  // for each tap.
  if (buttonsBound) return;
  buttonsBound = true;
  // Each listener keeps its own copy of use, so the function outlives this call. Slot numbers
  // passed to it start at 1.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (engine::Image* image = buttons[i].Get())
      if (auto* b = image->GetComponent<engine::Button>()) b->onClick.AddListener([use, i] { use(static_cast<int>(i) + 1); });
}

// Leaves the available count alone: Build sets it to 0 and Take lowers it. The id of -1 is the
// mark Put searches for.
void SlotBar::EmptySlot(Slot& s) {
  Shown(s.emptyImage, true);
  if (engine::Image* b = s.btnImage.Get()) {
    b->spritePath.clear();
    b->setEnabled(false);
  }
  s.id = -1;
}

bool SlotBar::Put(int id, int index, const std::string& btnSprite, const std::string& imageSprite) {
  // Nothing is changed until every check has passed, so a false result leaves the bar as it was. A
  // negative index stands for an id the bar does not handle.
  if (index < 0 || Charging() >= GeneratorCount() || available >= SlotCount()) return false;
  int slot = -1;
  // The loop ends at the first free slot: with slot 0 taken and 1 and 2 empty, it picks 1.
  for (int i = 0; i < SlotCount() && slot < 0; ++i)
    if (slots[static_cast<size_t>(i)].id == -1) slot = i;
  int gen = -1;
  for (int i = 0; i < GeneratorCount() && gen < 0; ++i)
    if (generators[static_cast<size_t>(i)].slot == -1) gen = i;
  if (slot < 0 || gen < 0) return false;
  Slot& s = slots[static_cast<size_t>(slot)];
  s.id = id;
  // The button gets its picture now but stays disabled until Charge finishes.
  if (engine::Image* b = s.btnImage.Get()) b->spritePath = btnSprite;
  Shown(s.emptyImage, false);
  Generator& g = generators[static_cast<size_t>(gen)];
  if (engine::Image* img = g.image.Get()) {
    img->spritePath = imageSprite;
    // Starts fully transparent; Charge raises the alpha with progress.
    img->color = {1, 1, 1, 0};
  }
  if (engine::GameObject* o = g.transform.Get()) o->SetActive(true);
  g.slot = slot;
  g.generatingTime = 0;
  generatingList.push_back(gen);
  // Counts occupied slots, charging or ready, which is why it is compared with SlotCount() to see
  // whether there is room.
  ++available;
  return true;
}

void SlotBar::Charge(float dt) {
  // Runs backwards because a finished entry is replaced by the last one. In {0, 1, 2}, finishing
  // the middle entry leaves {0, 2}, and 2 has already been charged in this pass, so no entry is
  // skipped or charged twice.
  for (int k = static_cast<int>(generatingList.size()) - 1; k >= 0; --k) {
    Generator& g = generators[static_cast<size_t>(generatingList[static_cast<size_t>(k)])];
    g.generatingTime += dt;
    // Rounded up, so with 12 s in total and 0.5 s spent the text still says 12, and 1 stays until
    // the time is used up.
    const int left = static_cast<int>(std::ceil(generatingTime - g.generatingTime));
    generatorTexts[static_cast<size_t>(generatingList[static_cast<size_t>(k)])] = std::to_string(left);
    if (engine::Text* t = g.text.Get()) t->text = std::to_string(left);
    // A generate time of 0 or less counts as finished at once and avoids dividing by zero.
    const float ratio = generatingTime > 0 ? g.generatingTime / generatingTime : 2;
    if (engine::Image* img = g.image.Get()) img->color = {1, 1, 1, std::min(1.0f, ratio)};
    // Completion needs more than the full time; a ratio of exactly 1 waits for another call.
    if (ratio <= 1) continue;
    if (g.slot >= 0) Shown(slots[static_cast<size_t>(g.slot)].btnImage, true);
    // Frees the indicator for the next Put, while the slot keeps its item id until it is taken.
    g.slot = -1;
    if (engine::GameObject* o = g.transform.Get()) o->SetActive(false);
    generatingList[static_cast<size_t>(k)] = generatingList.back();
    generatingList.pop_back();
  }
}

int SlotBar::Take(int n) {
  // The range test has to come first, because SlotReady indexes the slots directly.
  if (n < 1 || n > SlotCount() || !SlotReady(n - 1)) return -1;
  Slot& s = slots[static_cast<size_t>(n - 1)];
  // Read before EmptySlot resets it to -1.
  const int id = s.id;
  EmptySlot(s);
  --available;
  return id;
}

// ---- Skill bar --------------------------------------------------------------------------------

void BattleSkillPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_EmptyItems", m_EmptyItems);
  v.Field("m_BtnItems", m_BtnItems);
  v.Field("m_GeneratorTransforms", m_GeneratorTransforms);
  v.Field("m_GeneratorImages", m_GeneratorImages);
  v.Field("m_GeneratorTexts", m_GeneratorTexts);
  v.Field("m_SkillBtnSprites", m_SkillBtnSprites);
  v.Field("m_SkillImageSprites", m_SkillImageSprites);
}

void BattleSkillPanel::Initialize(int _skillSlotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager) {
  stageManager = _stageManager;
  // Only x returns to 0, undoing an earlier Hide; y stays as the scene set it.
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
  movedAside = false;
  BindButtons(m_BtnItems, [this](int n) { Use(n); });
  Build(_skillSlotsCount, _generatorCount, _generateTime, m_EmptyItems, m_BtnItems, m_GeneratorTransforms, m_GeneratorImages, m_GeneratorTexts);
  // The slots are built even when skills are off, so the counts stay meaningful while the object
  // is inactive.
  if (!stageManager || !stageManager->SkillEnabled()) gameObject()->SetActive(false);
}

void BattleSkillPanel::GeneratorSkill(int id) {
  if (!stageManager || !stageManager->SkillEnabled()) return;
  // Maps ids to sprite positions: 16 gives 0, 18 gives 2, and anything outside 16 to 20 gives -1,
  // which Put refuses.
  const int index = id >= 16 && id <= 20 ? id - 16 : -1;
  // Update disables the component once nothing is charging, so a newly accepted skill has to
  // enable it again.
  if (Put(id, index, Sprite(m_SkillBtnSprites, index), Sprite(m_SkillImageSprites, index))) setEnabled(true);
}

void BattleSkillPanel::Update() {
  if (Charging() == 0) {
    setEnabled(false);
    return;
  }
  Charge(engine::Time::deltaTime());
}

void BattleSkillPanel::Use(int n) {
  const int id = Take(n);
  // A negative id means the slot was empty or still charging, so the tap does nothing.
  if (id < 0 || !stageManager) return;
  if (Plane* plane = stageManager->GetPlane()) plane->UseSkill(id);
}

// The fault slots take the bar's place at the right edge while faults are active.
void BattleSkillPanel::Show() {
  movedAside = false;
  if (!stageManager || !stageManager->SkillEnabled()) return;
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
}

// Shifts the bar right by half the screen width, 960 at 1920 with a ratio of 1. Unlike Show, it
// moves the bar whether or not skills are enabled.
void BattleSkillPanel::Hide() {
  movedAside = true;
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({HalfScreenWidth(), rt->anchoredPosition().y});
}

// ---- Crate bar --------------------------------------------------------------------------------

void BattleWeaponPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_EmptyItems", m_EmptyItems);
  v.Field("m_BtnItems", m_BtnItems);
  v.Field("m_BuffGeneratorTransforms", m_BuffGeneratorTransforms);
  v.Field("m_BuffGeneratorImages", m_BuffGeneratorImages);
  v.Field("m_BuffGeneratorCounters", m_BuffGeneratorCounters);
  v.Field("m_BuffBtnSprites", m_BuffBtnSprites);
  v.Field("m_BuffImageSprites", m_BuffImageSprites);
}

void BattleWeaponPanel::Initialize(int _slotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager) {
  stageManager = _stageManager;
  const bool enabled = stageManager && stageManager->AirdropEnabled();
  BindButtons(m_BtnItems, [this](int n) { Use(n); });
  // With airdrops off the bar gets no slots and no indicators, so Put refuses each crate and
  // Active() is false.
  Build(enabled ? _slotsCount : 0, enabled ? _generatorCount : 0, _generateTime, m_EmptyItems, m_BtnItems, m_BuffGeneratorTransforms,
        m_BuffGeneratorImages, m_BuffGeneratorCounters);
  // Build has already switched off the slot pictures in that case, but it only disables the
  // indicator images and does not touch the counters; the loops below turn off their objects too.
  if (enabled) return;
  for (const auto& i : m_EmptyItems) Off(i);
  for (const auto& i : m_BtnItems) Off(i);
  for (const auto& i : m_BuffGeneratorImages) Off(i);
  for (const auto& t : m_BuffGeneratorCounters) Off(t);
}

void BattleWeaponPanel::GeneratorBuff(int id) {
  // Crate ids 11 to 15 become 0 to 4; others become -1 and are refused.
  const int index = id >= 11 && id <= 15 ? id - 11 : -1;
  Put(id, index, Sprite(m_BuffBtnSprites, index), Sprite(m_BuffImageSprites, index));
}

void BattleWeaponPanel::Update() {
  // This bar stays enabled while idle, so GeneratorBuff has no need to wake it as the skill bar
  // does.
  if (Charging() > 0) Charge(engine::Time::deltaTime());
}

void BattleWeaponPanel::Use(int n) {
  const int id = Take(n);
  if (id < 0 || !stageManager) return;
  // The crate's id goes to the plane only when there is one.
  if (Plane* plane = stageManager->GetPlane()) plane->GenerateAirdrop(id);
}
