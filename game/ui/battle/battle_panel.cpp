/*
 * Keeps the battle display's values in plain members and mirrors them to pictures and labels when
 * those are bound. Setters store the value before touching the widget, so the getters answer the
 * same with or without a scene. Start works out the half screen sizes that the touch code later
 * needs to place the joystick. After that, each Update first blinks the health frame and then lets
 * one input source, touches or keys, write directionControlled, direction and angle.
 */
#include "game/ui/battle/battle_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/services/device.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cfg.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/stage_manager.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0.2f, 0.2f, 1};
constexpr engine::Color kUrgent{1, 0.125f, 0.125f, 1};
// 180 divided by pi: multiplying by it turns radians into degrees, and ReadKeys divides by it to
// go the other way.
constexpr float kRadToDeg = 57.2957795f;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}
void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (engine::Text* t = label.Get()) t->gameObject()->SetActive(shown);
}
void SetShown(const engine::Ref<engine::Image>& img, bool shown) {
  if (engine::Image* i = img.Get()) i->gameObject()->SetActive(shown);
}
// Does nothing when the object is unbound or has no RectTransform, so callers need no checks of
// their own.
void Place(const engine::Ref<engine::GameObject>& o, engine::Vector2 at) {
  if (engine::GameObject* g = o.Get())
    if (auto* rt = g->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition(at);
}
}  // namespace

// Pairs each m_ member with its own name. Running state such as timerText is left out, and a new
// m_ member needs a line here before a visitor can reach it.
void BattlePanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_WeaponPanel", m_WeaponPanel);
  v.Field("m_SkillPanel", m_SkillPanel);
  v.Field("m_FaultPanel", m_FaultPanel);
  v.Field("m_SummonActorManager", m_SummonActorManager);
  v.Field("m_BloodBar", m_BloodBar);
  v.Field("m_BloodFrame", m_BloodFrame);
  v.Field("m_StationalTimerLbl", m_StationalTimerLbl);
  v.Field("m_StationalTimer", m_StationalTimer);
  v.Field("m_WeaponIcon", m_WeaponIcon);
  v.Field("m_EnergyLayer0", m_EnergyLayer0);
  v.Field("m_EnergyLayer1", m_EnergyLayer1);
  v.Field("m_EnergyLayer2", m_EnergyLayer2);
  v.Field("m_ActorGroup1Count", m_ActorGroup1Count);
  v.Field("m_ActorGroup2Count", m_ActorGroup2Count);
  v.Field("m_ActorGroup3Count", m_ActorGroup3Count);
  v.Field("m_BottomRightPanel", m_BottomRightPanel);
  v.Field("m_TopLeftPanel", m_TopLeftPanel);
  v.Field("m_TopRightPanel", m_TopRightPanel);
  v.Field("m_DirectionPad", m_DirectionPad);
  v.Field("m_DirectionPadLever", m_DirectionPadLever);
  v.Field("m_PauseBtn", m_PauseBtn);
  v.Field("m_WeaponSprites", m_WeaponSprites);
}

void BattlePanel::Start() {
  // Dividing by the height ratio turns pixels into the units the panels are placed in. With a
  // ratio of 1, a 2400 by 1080 screen gives 1200 and 540, and the corner panels then sit at plus
  // or minus those values.
  halfScreenWidth = static_cast<float>(engine::Screen::width()) * 0.5f / Cfg::HeightRatio();
  halfScreenHeight = static_cast<float>(engine::Screen::height()) * 0.5f / Cfg::HeightRatio();
  Place(m_BottomRightPanel, {halfScreenWidth, -halfScreenHeight});
  Place(m_TopLeftPanel, {-halfScreenWidth, halfScreenHeight});
  Place(m_TopRightPanel, {halfScreenWidth, halfScreenHeight});
  ShowPad(false);
  // The gauge gets the pointer as it is now, and SetStageManager does not pass a later one on, so
  // the stage manager has to be set before Start.
  if (SummonActorManager* gauge = m_SummonActorManager.Get()) gauge->Init(stageManager);
  // The listener captures this panel by pointer, so it must not be called after the panel is gone.
  if (engine::Button* pause = m_PauseBtn.Get()) pause->onClick.AddListener([this] { OnPauseBtnClick(); });
}

void BattlePanel::AddSummonValue(int value) {
  if (SummonActorManager* gauge = m_SummonActorManager.Get()) gauge->AddSummonValue(value);
}

// ---- Health -----------------------------------------------------------------------------------

void BattlePanel::SetFrameRed(bool red) {
  isBloodFrameRed = red;
  if (engine::Image* frame = m_BloodFrame.Get()) frame->color = red ? kRed : kWhite;
}

void BattlePanel::SetBloodBar(float leftPercentage) {
  // The raw fraction is kept while only the picture is clamped: 1.2 fills the bar completely, yet
  // Health() returns 1.2.
  currBloodPercent = leftPercentage;
  if (engine::Image* bar = m_BloodBar.Get()) bar->fillAmount = engine::Mathf::Clamp01(leftPercentage);
  if (leftPercentage <= kLowHealth) {
    SetFrameRed(true);
    // A low value starts the blink from red, with a full interval before the first flip. Each
    // further call at low health restarts that interval.
    lastChangeBloodColorTime = engine::Time::time();
  } else {
    SetFrameRed(false);
  }
}

// Low health blinks the frame, faster the lower it is; game time, so a pause stops it.
void BattlePanel::UpdateBloodBlink() {
  // Nothing to undo above the threshold, because SetBloodBar has already turned the frame white.
  if (currBloodPercent > kLowHealth) return;
  const double now = engine::Time::time();
  // The interval is twice the health fraction but at least 0.1 s: 0.3 flips every 0.6 s, 0.1 every
  // 0.2 s, and 0.05 or less every 0.1 s.
  if (now - lastChangeBloodColorTime < BlinkInterval(currBloodPercent)) return;
  SetFrameRed(!isBloodFrameRed);
  lastChangeBloodColorTime = now;
}

// ---- Goal -------------------------------------------------------------------------------------

void BattlePanel::SetStationalLbl(Block::PassConditions pass, float counter) {
  // The counter only chooses the wording here; zero or less means a goal without a time limit. The
  // countdown itself appears through SetStationalTimer.
  const bool timed = counter > 0;
  if (pass == Block::PassConditions::KillBoss) stationalText = timed ? kKillBossTimed : kKillBoss;
  else stationalText = timed ? kClearAllTimed : kClearAll;
  stationalVisible = true;
  SetText(m_StationalTimerLbl, stationalText);
  SetShown(m_StationalTimerLbl, true);
}

std::string BattlePanel::TimerTextFor(float counter) {
  char text[32];
  // Both parts are cut down, not rounded: 125.7 gives 2 minutes and 5 seconds, written 2:05, and
  // 59.9 falls to the next branch and shows 59.
  if (counter >= 60) {
    const int minutes = static_cast<int>(std::floor(counter / 60));
    const int seconds = static_cast<int>(std::fmod(counter, 60.0f));
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  } else if (counter >= 10) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::floor(counter)));
  } else {
    // Tenths rounded down, written in the shortest form (3.0 shows 3).
    const int tenths = static_cast<int>(std::floor(std::max(0.0f, counter) * 10 + 1e-4f));
    // 2.35 makes 23 tenths and shows 2.3, while a negative counter makes 0 and shows 0. The small
    // addend keeps a product just under a whole tenth, such as 29.99995, from dropping to 2.9.
    if (tenths % 10 == 0) std::snprintf(text, sizeof text, "%d", tenths / 10);
    else std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
  }
  return text;
}

void BattlePanel::SetStationalTimer(float counter) {
  timerText = TimerTextFor(counter);
  // The limit of 10 matches the one in TimerTextFor, so the colour changes together with the
  // switch to tenths. Exactly 10 is still white and shows 10.
  timerColor = counter < 10 ? kUrgent : kWhite;
  // The goal label comes back along with the timer, with whatever text SetStationalLbl last gave
  // it.
  timerVisible = stationalVisible = true;
  SetText(m_StationalTimer, timerText);
  if (engine::Text* t = m_StationalTimer.Get()) t->color = timerColor;
  SetShown(m_StationalTimer, true);
  SetShown(m_StationalTimerLbl, true);
}

void BattlePanel::TurnOffStationalTimer() {
  stationalVisible = timerVisible = false;
  SetShown(m_StationalTimerLbl, false);
  SetShown(m_StationalTimer, false);
}

// ---- Energy, weapon, squads -------------------------------------------------------------------

float BattlePanel::Energy() const {
  // Gives the fill of the highest level shown, not a sum: level 2 at 0.4 returns 0.4 although
  // level 1 is full beneath it. With no fill shown the result is 0.
  if (energyShown[2]) return energyFill[2];
  return energyShown[1] ? energyFill[1] : 0;
}

void BattlePanel::SetEnergyLevel(int level, int maxEnergy) {
  // Level 2 shows both fills, with level 1 full as its backing; level 1 shows the frame and its
  // own fill; any other level hides all three parts.
  const bool frame = level == 1 || level == 2;
  energyShown[0] = energyShown[1] = frame;
  energyShown[2] = level == 2;
  energyFill[1] = frame ? 1 : 0;
  energyFill[2] = level == 2 ? 1 : 0;
  // The bar is as long as the level holds energy: the frame 6 longer than the fills.
  const float length = static_cast<float>(maxEnergy);
  // For a maximum of 100 the frame becomes 106 by 32 and the fills 100 by 26, so the frame exceeds
  // them by 6 both ways.
  if (engine::Image* f = m_EnergyLayer0.Get())
    if (auto* rt = f->rectTransform()) rt->setSizeDelta({length + 6, 32});
  for (const auto* fill : {&m_EnergyLayer1, &m_EnergyLayer2})
    if (engine::Image* f = fill->Get()) {
      if (auto* rt = f->rectTransform()) rt->setSizeDelta({length, 26});
      f->fillAmount = 1;
    }
  SetShown(m_EnergyLayer0, energyShown[0]);
  SetShown(m_EnergyLayer1, energyShown[1]);
  SetShown(m_EnergyLayer2, energyShown[2]);
}

void BattlePanel::UpdateEnergyBar(int level, float fillAmount) {
  if (level == 2 || level == 1) {
    // Only the fill of the given level moves, and visibility stays as it was. SetEnergyLevel
    // therefore has to show the layers before this is called for a new level.
    energyFill[level] = fillAmount;
    if (engine::Image* f = (level == 2 ? m_EnergyLayer2 : m_EnergyLayer1).Get()) f->fillAmount = fillAmount;
  } else {
    // Any other level hides the whole bar but keeps the stored fills; Energy() still returns 0,
    // since it looks at the shown flags first.
    energyShown[0] = energyShown[1] = energyShown[2] = false;
    SetShown(m_EnergyLayer0, false);
    SetShown(m_EnergyLayer1, false);
    SetShown(m_EnergyLayer2, false);
  }
}

void BattlePanel::SetWeaponType(Plane::PlaneWeaponTypes type) {
  const int i = static_cast<int>(type);
  // Air2Air and values outside 0 to 2 leave the previous icon and weaponShown in place.
  if (type == Plane::PlaneWeaponTypes::Air2Air || i < 0 || i > 2) return;
  // Recorded even when there is no icon or the sprite list is too short, so WeaponShown() does not
  // depend on the scene.
  weaponShown = i;
  if (engine::Image* icon = m_WeaponIcon.Get(); icon && i < static_cast<int>(m_WeaponSprites.size())) {
    icon->sprite.reset();
    icon->spritePath = m_WeaponSprites[static_cast<size_t>(i)];
    icon->setEnabled(true);
  }
}

void BattlePanel::SetActorCount() {
  if (!stageManager) return;
  ActorGroupManager& squads = stageManager->GetActorGroupManager();
  const engine::Ref<engine::Text>* labels[] = {&m_ActorGroup1Count, &m_ActorGroup2Count, &m_ActorGroup3Count};
  // Squads are numbered from 1 and the labels from 0. A squad that is not found leaves its label's
  // text unchanged.
  for (int i = 0; i < 3; ++i)
    if (const ActorGroup* squad = squads.GetGroup(i + 1)) SetText(*labels[i], std::to_string(squad->GetActorCount()));
}

void BattlePanel::OnPauseBtnClick() {
  if (!stageManager) return;
  stageManager->ShowPausePanel();
  // The click sound is optional: the pause panel has already been asked for, and a missing audio
  // manager or clip only means silence.
  if (AudioManager::HasInstance() && stageManager->BtnClip()) AudioManager::Instance().PlaySound(stageManager->BtnClip().Get());
}

// ---- Steering ---------------------------------------------------------------------------------

// Off a phone the keys steer in eight directions: left wins over right, up over down.
void BattlePanel::ReadKeys() {
  using engine::Input;
  using engine::KeyCode;
  const bool left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
  const bool right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
  const bool up = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
  const bool down = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
  // deg is the heading counted anticlockwise from the right; pitch is half the tilt from the
  // horizontal, the same for left and right. Up with left gives 135 and 22.5, which matches what
  // ReadTouches computes for a drag that way.
  float deg = 0, pitch = 0;
  bool any = true;
  if (left) {
    deg = up ? 135 : down ? 225 : 180;
    pitch = up ? 22.5f : down ? -22.5f : 0;
  } else if (right) {
    deg = up ? 45 : down ? 315 : 0;
    pitch = up ? 22.5f : down ? -22.5f : 0;
  } else if (up) {
    deg = 90;
    pitch = 45;
  } else if (down) {
    deg = 270;
    pitch = -45;
  } else {
    any = false;
  }
  directionControlled = any;
  angle = pitch;
  // Without a key the direction must be the zero vector, since a deg of 0 would otherwise point
  // right.
  direction = any ? engine::Vector2{std::cos(deg / kRadToDeg), std::sin(deg / kRadToDeg)} : engine::Vector2{};
}

void BattlePanel::ShowPad(bool on) {
  padShown = on;
  if (engine::GameObject* pad = m_DirectionPad.Get()) pad->SetActive(on);
}

void BattlePanel::ReleaseStick() {
  // The lever is centred before the pad is hidden, so the next touch does not open it at the old
  // tilt.
  Place(m_DirectionPadLever, {0, 0});
  ShowPad(false);
  directionControlled = false;
  // -1 marks the stick as free, which is what lets ReadTouches claim a new finger.
  directionFingerId = -1;
  direction = {};
  angle = 0;
}

void BattlePanel::ReadTouches() {
  using engine::Input;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // No finger holds the stick yet, so look for one to claim. The frame that claims it returns
  // without a direction; that is first read on the next Update.
  if (directionFingerId == -1) {
    const FaultPanel* faults = m_FaultPanel.Get();
    const bool faultsShown = faults && faults->gameObject()->activeSelf();
    for (const engine::Touch& t : Input::touches()) {
      // On a 1920 by 1080 screen this leaves out touches with x from 1770 and y from 930, so
      // pressing pause does not start steering.
      if (t.position.x >= w - kPauseCorner && t.position.y >= h - kPauseCorner) continue;
      // Only a touch that begins now can take the stick; a finger already resting elsewhere on the
      // screen is passed over.
      if (t.phase != engine::TouchPhase::Began) continue;
      // While the fault panel is active its strip on the right belongs to the repair buttons: from
      // x 1670.4 on a screen 1920 wide.
      if (faultsShown && t.position.x >= kFaultEdge * w) continue;
      ShowPad(true);
      directionStartPosition = t.position;
      const float ratio = Cfg::HeightRatio();
      // Pixels from the bottom-left become panel units from the centre. With a ratio of 1 at 1920
      // by 1080, a touch at (300, 200) puts the pad at (-660, -340).
      Place(m_DirectionPad, {t.position.x / ratio - halfScreenWidth, t.position.y / ratio - halfScreenHeight});
      directionFingerId = t.fingerId;
      directionControlled = true;
      return;
    }
    return;
  }
  for (const engine::Touch& t : Input::touches()) {
    if (t.fingerId != directionFingerId) continue;
    // Leaving the loop leads to ReleaseStick, the same end as when the finger is no longer in the
    // list.
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) break;
    const engine::Vector2 offset = t.position - directionStartPosition;
    const float a = std::atan2(offset.y, offset.x);
    direction = {std::cos(a), std::sin(a)};
    float deg = a * kRadToDeg;
    // Folds left headings onto the right half, so the angle says only how far up or down: 150
    // becomes 30 and then 15, -120 becomes -60 and then -30. The result stays within -45 to 45.
    if (deg > 90) deg = 180 - deg;
    else if (deg < -90) deg = -180 - deg;
    angle = deg / 2;
    // The lever sits at a fixed reach whatever the length of the drag, because only its direction
    // steers.
    Place(m_DirectionPadLever, direction * kLeverReach);
    return;
  }
  ReleaseStick();
}

void BattlePanel::Update() {
  UpdateBloodBlink();
  // Keys rewrite the steering values each frame, whereas a touch keeps them until the finger is
  // released.
  if (engine::Device::IsMobile()) ReadTouches();
  else ReadKeys();
}
