/*
 * Draws up to three active aircraft faults and passes taps on their buttons back to them.
 * Initialize builds the slots and must run before BindHandler, because a slot reaches the shared
 * sprite list and count through the panel pointer set there. BindHandler then puts a fault in the
 * first free slot, and from there Refresh redraws it from the fault's level and percent until
 * Dismiss frees the slot. A finger animation runs beside this as a chain of tweens, and
 * handlingCount is shared by the slots to tell when the panel is full.
 */
#include "game/ui/battle/fault_panel.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/aircraft/plane_fault.h"
#include "game/core/cfg.h"
#include "game/stage/stage_manager.h"

namespace {
constexpr engine::Color kFaultRed{0.8f, 0.2f, 0.2f, 1};
constexpr float kPulseSeconds = 0.3f;
constexpr float kShakeSeconds = 0.1f;

engine::Image* Img(const engine::Ref<engine::Image>& r) { return r.Get(); }
// Slot parts may be absent, so this helper and the two below skip an empty reference instead of
// making callers check.
void Enable(const engine::Ref<engine::Image>& r, bool on) {
  if (engine::Image* i = r.Get()) i->setEnabled(on);
}
void Fill(const engine::Ref<engine::Image>& r, float amount) {
  if (engine::Image* i = r.Get()) i->fillAmount = amount;
}
void Activate(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* o = r.Get()) o->SetActive(on);
}
// Gives an empty reference past the end of the list, so a scene array with fewer entries than
// slots can be read for each slot.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int i) {
  return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : engine::Ref<T>();
}
}  // namespace

FaultPanel::FaultPanel() = default;
// A copy (a template made into an object) starts with free slots of its own.
FaultPanel::FaultPanel(const FaultPanel& o)
    : ComponentOf(o),
      m_ShortRedBars(o.m_ShortRedBars), m_ShortGreenBars(o.m_ShortGreenBars), m_LongRedBars(o.m_LongRedBars),
      m_LongGreenBars(o.m_LongGreenBars), m_LongFrames(o.m_LongFrames), m_ShortFrames(o.m_ShortFrames),
      m_LongBackgrounds(o.m_LongBackgrounds), m_ShortBackgrounds(o.m_ShortBackgrounds), m_Fingers(o.m_Fingers),
      m_ShortBars(o.m_ShortBars), m_LongBars(o.m_LongBars), m_Btns(o.m_Btns), m_FaultSprites(o.m_FaultSprites) {}

// A field added here also belongs in the copy constructor's list. That list names the copied
// fields one by one, and a field left out would start empty in a panel made from a template.
void FaultPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ShortRedBars", m_ShortRedBars);
  v.Field("m_ShortGreenBars", m_ShortGreenBars);
  v.Field("m_LongRedBars", m_LongRedBars);
  v.Field("m_LongGreenBars", m_LongGreenBars);
  v.Field("m_LongFrames", m_LongFrames);
  v.Field("m_ShortFrames", m_ShortFrames);
  v.Field("m_LongBackgrounds", m_LongBackgrounds);
  v.Field("m_ShortBackgrounds", m_ShortBackgrounds);
  v.Field("m_Fingers", m_Fingers);
  v.Field("m_ShortBars", m_ShortBars);
  v.Field("m_LongBars", m_LongBars);
  v.Field("m_Btns", m_Btns);
  v.Field("m_FaultSprites", m_FaultSprites);
}

// Picks an element of m_FaultSprites, so the numbers must follow the order of that list. An
// unknown kind gives -1, which Bind takes as "set no icon".
int FaultPanel::IconIndex(int faultType) {
  switch (faultType) {
    case Plane::WingSmoke: return 1;
    case Plane::WeaponSmoke: return 2;
    case Plane::Broken: return 4;
    case Plane::Fire: return 5;
    case Plane::LoseControl: return 0;
    default: return -1;
  }
}

const char* FaultPanel::ShortName(int faultType) {
  switch (faultType) {
    case Plane::WingSmoke: return "WING";
    case Plane::WeaponSmoke: return "GUN";
    case Plane::Broken: return "HULL";
    case Plane::Fire: return "FIRE";
    case Plane::LoseControl: return "STICK";
    default: return "";
  }
}

bool FaultPanel::Shown() const { return gameObject()->activeSelf(); }

void FaultPanel::Initialize(StageManager* _stageManager) {
  stageManager = _stageManager;
  halfScreenWidth = static_cast<float>(engine::Screen::width()) * 0.5f / Cfg::HeightRatio();
  for (int i = 0; i < kSlotCount; ++i) BuildSlot(i);
  // Hiding also sets handlingCount to its true starting value, since building the slots has
  // already run Dismiss on each of them.
  Hide();
}

void FaultPanel::BuildSlot(int i) {
  // Runs before the reads below because it appends the new parts to the same arrays. Only a
  // missing button triggers it; other missing parts just stay empty.
  if (!At(m_Btns, i)) BuildDefaultSlot(i);
  FaultHandler& h = handlers[static_cast<size_t>(i)];
  // Starts from a blank slot, so nothing from an earlier Initialize, such as a bound fault,
  // carries over.
  h = FaultHandler{};
  h.panel = this;
  h.fingerCount = 1;
  h.shortRedBar = At(m_ShortRedBars, i);
  h.shortGreenBar = At(m_ShortGreenBars, i);
  h.shortFrame = At(m_ShortFrames, i);
  h.shortBackground = At(m_ShortBackgrounds, i);
  h.shortBarObj = At(m_ShortBars, i);
  h.longRedBar = At(m_LongRedBars, i);
  h.longGreenBar = At(m_LongGreenBars, i);
  h.longFrame = At(m_LongFrames, i);
  h.longBackground = At(m_LongBackgrounds, i);
  h.longBarObj = At(m_LongBars, i);
  h.btn = At(m_Btns, i);
  h.finger = At(m_Fingers, i);
  if (engine::Button* b = h.btn.Get()) {
    h.btnImg = b->GetComponent<engine::Image>();
    h.btnLabel = b->gameObject()->GetComponentInChildren<engine::Text>(true);
    // Without this, a second Initialize would add another listener and one tap would count twice.
    b->onClick.RemoveAllListeners();
    // The pointer stays good because the slots live in a fixed array inside the panel and do not
    // move.
    FaultHandler* slot = &h;
    b->onClick.AddListener([slot] { slot->OnBtnClick(); });
  }
  // Must be read before Dismiss, which moves the holder to origianlPos; in the other order the
  // holder would jump to the zero position.
  if (engine::Transform* parent = h.LongBarParent()) h.origianlPos = parent->localPosition();
  h.Dismiss();
}

void FaultPanel::Show() {
  gameObject()->SetActive(true);
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
}

void FaultPanel::Hide() {
  for (auto& h : handlers) h.Dismiss();
  // Set after the loop because Dismiss lowers the count for a slot whether or not it held a fault.
  // With one fault bound, the loop takes the count from 1 to -2.
  handlingCount = 0;
  gameObject()->SetActive(false);
}

// Returns false for a null fault or when no slot is free; the fault is then left unattached. Bind
// comes before Attach, so the slot is filled in by the time the fault learns of it.
bool FaultPanel::BindHandler(PlaneFault* fault) {
  if (!fault || handlingCount >= kSlotCount) return false;
  for (auto& h : handlers) {
    if (h.currentFault) continue;
    h.Bind(fault);
    fault->Attach(&h);
    return true;
  }
  return false;
}

// ---- One slot ---------------------------------------------------------------------------------

void FaultPanel::FaultHandler::Tint(bool longBar, engine::Color c) {
  if (engine::Image* i = (longBar ? longFrame : shortFrame).Get()) i->color = c;
  if (engine::Image* i = btnImg.Get()) i->color = c;
}

void FaultPanel::FaultHandler::ShakeLongBar() {
  engine::Transform* holder = LongBarParent();
  if (!holder) return;
  const engine::Vector3 rest = origianlPos;
  // Each shake starts when the one before it completes, 0.3 seconds in all. The last step sets the
  // resting position outright, so repeated shakes cannot make the bar drift.
  engine::Tweens::ShakePosition(*holder, kShakeSeconds, {20, 20, 0}).OnComplete([holder, rest] {
    engine::Tweens::ShakePosition(*holder, kShakeSeconds, {-20, 20, 0}).OnComplete([holder, rest] {
      engine::Tweens::ShakePosition(*holder, kShakeSeconds, {0, -20, 0}).OnComplete([holder, rest] { holder->setLocalPosition(rest); });
    });
  });
}

engine::Transform* FaultPanel::FaultHandler::LongBarParent() const {
  engine::GameObject* bar = longBarObj.Get();
  return bar ? bar->transform().parent() : nullptr;
}

bool FaultPanel::FaultHandler::LongBarShown() const {
  const engine::GameObject* bar = longBarObj.Get();
  return bar && bar->activeSelf();
}

float FaultPanel::FaultHandler::GreenFill() const {
  const engine::Image* i = LongBarShown() ? longGreenBar.Get() : shortGreenBar.Get();
  // A disabled image reads as 0 whatever its fillAmount holds, so the result matches what the
  // player sees.
  return i && i->enabled() ? i->fillAmount : 0;
}

float FaultPanel::FaultHandler::RedFill() const {
  const engine::Image* i = LongBarShown() ? longRedBar.Get() : shortRedBar.Get();
  return i && i->enabled() ? i->fillAmount : 0;
}

bool FaultPanel::FaultHandler::FingerVisible() const {
  const engine::Image* f = finger.Get();
  return f && f->enabled();
}

void FaultPanel::FaultHandler::Bind(PlaneFault* fault) {
  currentFault = fault;
  const int type = fault->Type();
  if (engine::Image* img = Img(btnImg)) {
    const int index = FaultPanel::IconIndex(type);
    // After Dismiss the path is empty, so an index outside the list leaves the button without an
    // icon path.
    if (index >= 0 && index < static_cast<int>(panel->m_FaultSprites.size())) img->spritePath = panel->m_FaultSprites[static_cast<size_t>(index)];
    img->setEnabled(true);
  }
  if (engine::Text* label = btnLabel.Get()) label->text = FaultPanel::ShortName(type);
  if (engine::Button* b = btn.Get()) b->setEnabled(true);
  Activate(shortBarObj, true);
  Fill(shortRedBar, 0);
  Fill(shortGreenBar, fault->CurretPercent());
  Enable(shortGreenBar, true);
  ++panel->handlingCount;
  fingerShown = false;
  // On the first fault the finger guides the player at once. Setting fingerShown here also keeps
  // Refresh from starting the shorter overdue hint for the same fault.
  if (panel->stageManager && panel->stageManager->FirstFault()) {
    fingerShown = true;
    ShowFinger(FaultPanel::kGuidePulses);
  }
}

void FaultPanel::FaultHandler::Refresh() {
  if (!currentFault) return;
  // Level 2 and above use the long bar; the other bar is hidden, so one shows at a time.
  const bool longBar = currentFault->CurrentLevel() >= 2;
  Activate(shortBarObj, !longBar);
  Activate(longBarObj, longBar);
  const auto& red = longBar ? longRedBar : shortRedBar;
  const auto& green = longBar ? longGreenBar : shortGreenBar;
  const float percent = currentFault->CurretPercent();
  // The sign picks the colour: 0.4 fills green to 0.4, -0.25 fills red to 0.25, and -1.5 is capped
  // at a full red bar. Exactly 0 counts as red with nothing filled.
  if (percent > 0) {
    Fill(red, 0);
    Enable(red, false);
    Enable(green, true);
    Fill(green, std::min(percent, 1.0f));
    return;
  }
  Fill(green, 0);
  Enable(green, false);
  Enable(red, true);
  Fill(red, std::min(-percent, 1.0f));
  // The overdue hint comes once per bound fault. After a tap hides the finger, fingerShown stays
  // true until the next Bind.
  if (!FingerVisible() && !fingerShown) {
    fingerShown = true;
    ShowFinger(FaultPanel::kOverduePulses);
  }
}

void FaultPanel::FaultHandler::ShowFinger(int pulses) {
  engine::Image* f = finger.Get();
  if (!f) return;
  f->setEnabled(true);
  fingerCount = pulses;
  // A chain still running would also call PulseStep and use up the count twice as fast.
  fingerTween.Kill();
  engine::Transform& t = f->gameObject()->transform();
  // Swell, hold, then the pulses; the finger goes once they are used up.
  fingerTween = engine::Tweens::Scale(t, 1.25f, kPulseSeconds).SetTarget(f).OnComplete([this, f] {
    fingerTween = engine::Tweens::Scale(f->gameObject()->transform(), 1.25f, kPulseSeconds).SetTarget(f).OnComplete([this] { PulseStep(); });
  });
}

void FaultPanel::FaultHandler::PulseStep() {
  engine::Image* f = finger.Get();
  if (!f) return;
  // The count drops before a pulse is played, so 5 gives four pulses of 0.6 seconds. With the 0.6
  // second swell and hold before them, the finger shows for about 3 seconds.
  if (--fingerCount <= 0) {
    f->setEnabled(false);
    return;
  }
  // Storing each new tween in fingerTween lets StopFinger cut the chain at whichever step it has
  // reached.
  fingerTween = engine::Tweens::Scale(f->gameObject()->transform(), 0.75f, kPulseSeconds).SetTarget(f).OnComplete([this, f] {
    fingerTween = engine::Tweens::Scale(f->gameObject()->transform(), 1.25f, kPulseSeconds).SetTarget(f).OnComplete([this] { PulseStep(); });
  });
}

void FaultPanel::FaultHandler::StopFinger() {
  fingerTween.Kill();
  if (engine::Image* f = finger.Get()) f->setEnabled(false);
}

void FaultPanel::FaultHandler::OnBtnClick() {
  if (!currentFault) {
    Dismiss();
    return;
  }
  StopFinger();
  currentFault->OnBtnClick();
}

void FaultPanel::FaultHandler::Dismiss() {
  if (engine::Image* img = Img(btnImg)) {
    img->sprite.reset();  // so the next fault's icon loads in its place
    img->spritePath.clear();
    img->setEnabled(false);
  }
  if (engine::Text* label = btnLabel.Get()) label->text.clear();
  if (engine::Button* b = btn.Get()) b->setEnabled(false);
  Activate(longBarObj, false);
  if (engine::Transform* parent = LongBarParent()) parent->setLocalPosition(origianlPos);
  Activate(shortBarObj, false);
  StopFinger();
  // A null fault is what marks the slot as free for BindHandler.
  currentFault = nullptr;
  if (panel) --panel->handlingCount;
}
