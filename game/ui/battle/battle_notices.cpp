/*
 * Places the boss bar's fill and runs two timed displays, each on its own counter in Update. The
 * notice counts down and disables itself, so its enabled flag doubles as its showing state. The
 * slides count up and step to the next frame, keeping their place while the page is closed.
 */
#include "game/ui/battle/battle_notices.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cfg.h"
#include "game/stage/stage_manager.h"

// ---- Boss bar ---------------------------------------------------------------------------------

void BossBlood::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_StartX", m_StartX);
  v.Field("m_EndX", m_EndX);
  v.Field("m_BloodImg", m_BloodImg);
}

void BossBlood::Start() { mDistance = std::fabs(m_EndX - m_StartX); }

void BossBlood::SetBlood(float value) {
  if (value < 0 || value > 1) return;
  // With the default ends 0 and -10, health 0.25 puts the fill at 0 - 0.75 x 10 = -7.5, and full
  // health at 0. The distance is worked out again here, so a call before Start works too.
  mDistance = std::fabs(m_EndX - m_StartX);
  if (engine::SpriteRenderer* fill = m_BloodImg.Get())
    fill->gameObject()->transform().setLocalPosition({m_StartX - (1 - value) * mDistance, 0, 0});
}

// ---- Notice -----------------------------------------------------------------------------------

void LoadFailedNotice::VisitFields(engine::FieldVisitor& v) { v.Field("m_Msg", m_Msg); }

engine::CanvasGroup* LoadFailedNotice::Group() {
  engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
  return g ? g : gameObject()->AddComponent<engine::CanvasGroup>();
}

void LoadFailedNotice::Initialize() {
  Group();
  setEnabled(false);
}

void LoadFailedNotice::Show(const std::string& msg) {
  setEnabled(true);
  Group()->alpha = 1;
  // Each call starts the two seconds again, so a text that replaces another gets its full time.
  counter = kShowSeconds;
  if (engine::Text* t = m_Msg.Get()) t->text = msg;
}

void LoadFailedNotice::Hide() {
  setEnabled(false);
  Group()->alpha = 0;
}

void LoadFailedNotice::Update() {
  counter -= engine::Time::deltaTime();
  if (counter <= 0) Hide();
}

// ---- Tutorial slides --------------------------------------------------------------------------

void TutorialSlider::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Frames", m_Frames);
  v.Field("m_Background", m_Background);
  v.Field("m_Image", m_Image);
  v.Field("m_Interval", m_Interval);
  v.Field("m_LastFrame", m_LastFrame);
}

void TutorialSlider::SetScreenSize() {
  engine::Transform& t = gameObject()->transform();
  t.setLocalPosition({0, 0, 0});
  t.setLocalScale({1, 1, 1});
  if (engine::Image* bg = m_Background.Get())
    if (auto* rt = bg->rectTransform())
      rt->setSizeDelta({static_cast<float>(engine::Screen::width()) / Cfg::HeightRatio(), static_cast<float>(engine::Screen::height()) / Cfg::HeightRatio()});
  // The show goes on from the frame it stopped at: a reopened page does not start over.
  ShowNext();
}

void TutorialSlider::Initialize(StageManager* stage) {
  stageManager = stage;
  SetScreenSize();
}

// index names the next frame, shown the one on screen. With three frames, showing the third takes
// index to 3, which marks it as the last before index wraps to 0; wrapping first would lose the
// mark.
void TutorialSlider::ShowNext() {
  counter = 0;
  if (m_Frames.empty()) return;
  if (index >= static_cast<int>(m_Frames.size())) index = 0;
  shown = index;
  if (engine::Image* img = m_Image.Get()) {
    img->sprite.reset();
    img->spritePath = m_Frames[static_cast<size_t>(index)];
    img->SetNativeSize();
  }
  ++index;
  isLastFrame = index >= static_cast<int>(m_Frames.size());
  if (isLastFrame) index = 0;
}

void TutorialSlider::Update() {
  counter += engine::Time::unscaledDeltaTime();
  // The last frame is held longer: with the default times, three frames loop in 0.5 + 0.5 + 1 = 2
  // s.
  if (counter >= (isLastFrame ? m_LastFrame : m_Interval)) ShowNext();
}

void TutorialSlider::OnBtnClick() {
  if (!stageManager) return;
  stageManager->ChangeStatus(StageManager::StageManagerStates::Play);
  gameObject()->SetActive(false);
}

// Unlike OnBtnClick, this leaves the stage's state alone.
void TutorialSlider::Close() { gameObject()->SetActive(false); }
