/*
 * The endless effects build their tween on first use with auto-kill off, so one handle can be
 * paused and played again for as long as the component lives. Their start and stop methods can be
 * called before Start or Awake, because each builds what it needs or returns when there is nothing
 * to stop. The two number labels treat a burst of values differently: TweenLabel keeps the newest
 * and skips those between, while TweenNumber plays every change in turn. Click and pointer effects
 * work from fixed rest values, so an interrupted animation does not shift where the next one ends.
 */
#include "game/ui/framework/ui_effects.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "game/ui/framework/ui_controller.h"

using engine::Tweens;
using engine::Vector3;

// ---- shakes and pulses -----------------------------------------------------------------

engine::Tween ShakeEffect::MakeShake(engine::Transform& t) {
  // Incremental loops build on where the previous loop ended, so the angle at the moment of a
  // pause is arbitrary; that is why StopShake sets the rotation explicitly.
  return Tweens::ShakeRotation(t, 1, {10, 10, 10}, 5, 180, false).SetLoops(-1, engine::LoopType::Incremental).SetAutoKill(false);
}

void ShakeEffect::DoShake() {
  if (!tweenShake) tweenShake = MakeShake(transform());
  tweenShake.Play();
}

void ShakeEffect::StopShake() {
  if (!tweenShake) return;
  tweenShake.Pause();
  // Rest is taken to be zero rotation, as no earlier angle is recorded.
  transform().setLocalEulerAngles({0, 0, 0});
}

void AutoShakeEffect::Start() {
  if (!tween) tween = ShakeEffect::MakeShake(transform());
  tween.Play();
}

void ScaleEffect::Make() {
  // m_ScaleTo and m_Duration are read here once, so changing them after the tween exists has no
  // effect on it. It is left paused so that Start can honour m_AutoPlay.
  tweenScale = Tweens::Scale(transform(), m_ScaleTo, m_Duration).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
  tweenScale.Pause();
}

void ScaleEffect::Start() {
  if (!tweenScale) Make();
  if (m_AutoPlay) tweenScale.Play();
}

void ScaleEffect::Play() {
  if (!tweenScale) Make();
  tweenScale.Play();
}

void ScaleEffect::Stop() {
  if (!tweenScale) return;
  tweenScale.Pause();
  transform().setLocalScale({1, 1, 1});
}

// ---- button click response -------------------------------------------------------------

void ButtonSound::Start() {
  // The rest pose is recorded before the click listener is added. A button moved later by other
  // code still dips from, and returns to, the position it had here.
  default_pos = transform().localPosition();
  default_scale = transform().localScale();
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

// Targets are the recorded rest values, so a double click still ends exactly at rest.
void ButtonSound::OnClick() {
  // Without this, a second click would leave two tweens driving the same transform.
  click_.Kill();
  engine::Transform& t = transform();
  auto sound = [index = SoundIndex] { UIController::Instance().PlaySoundEffect(index, 1, false); };
  // Inside ButtonSound this name is the bool field, which hides the base class of the same name.
  if (ShakeEffect) {
    const float restY = default_pos.y;
    // With restY 40 the button goes to 30 and back to 40; a click arriving at 34 heads for 30
    // again and still ends at 40. The return tween is stored in click_ too, so a click during the
    // way back can cancel it.
    click_ = Tweens::LocalMoveY(t, restY - 10, 0.1f).OnComplete([this, &t, restY, sound] {
      click_ = Tweens::LocalMoveY(t, restY, 0.1f);
      sound();
    });
  } else {
    const Vector3 rest = default_scale;
    click_ = Tweens::Scale(t, rest + Vector3{0.1f, 0.1f, 0.1f}, 0.1f).OnComplete([this, &t, rest, sound] {
      click_ = Tweens::Scale(t, rest, 0.1f);
      sound();
    });
  }
}

// ---- pressed look ----------------------------------------------------------------------

bool PressingButtonEventTrigger::HoverCounts() const {
  return !m_UseHoverWhileMouseClicking || engine::Device::IsMobile() || engine::Input::GetMouseButton(0);
}

void PressingButtonEventTrigger::SetScale(float s) { transform().setLocalScale({s, s, s}); }

void PressingButtonEventTrigger::Invoke(const Events& events) {
  // A handler may add or remove handlers while running, which would invalidate iteration over the
  // original list. Empty entries are skipped because calling an empty std::function throws.
  const Events copy = events;
  for (const auto& e : copy)
    if (e) e();
}

void PressingButtonEventTrigger::OnPointerDown(engine::PointerEventData&) {
  Invoke(m_OnPointerDownEvents);
  // The scale is set after the handlers, so it overrides any scale they gave this object.
  SetScale(m_PressScale);
}

void PressingButtonEventTrigger::OnPointerUp(engine::PointerEventData&) {
  Invoke(m_OnPointerUpEvents);
  SetScale(1);
}

void PressingButtonEventTrigger::OnPointerEnter(engine::PointerEventData&) {
  if (!HoverCounts()) return;
  Invoke(m_OnPointerEnterEvents);
  SetScale(m_PressScale);
}

void PressingButtonEventTrigger::OnPointerExit(engine::PointerEventData&) {
  if (!HoverCounts()) return;
  Invoke(m_OnPointerExitEvents);
  SetScale(1);
}

// ---- rolling counter -------------------------------------------------------------------

void TweenLabel::SetUp(const std::string& s) {
  if (engine::Text* t = m_UpText.Get()) t->text = s;
}
void TweenLabel::SetDown(const std::string& s) {
  if (engine::Text* t = m_DownText.Get()) t->text = s;
}
std::string TweenLabel::Shown() const {
  const engine::Text* t = m_UpText.Get();
  return t ? t->text : "";
}

void TweenLabel::Init(const std::string& num) {
  // Cancelling the roll and clearing mIsTweening drops any waiting value, and the next Show can
  // start a roll at once.
  roll_.Kill();
  mIsTweening = false;
  transform().setLocalPosition(m_StartPos);
  SetUp(num);
  mAfterNum = num;
}

// While a roll is under way the newest value is always kept, even one equal to what the upper
// line still shows: a spend back to the old amount mid-roll must not leave the newer one shown.
void TweenLabel::Show(const std::string& beforNum, const std::string& afterNum) {
  // Show("5", "8") followed mid-roll by targets 9 and 12 rolls from 5 to 8 and then from 8 to 12;
  // 9 is not shown.
  if (mIsTweening) {
    mAfterNum = afterNum;
    return;
  }
  if (afterNum == Shown()) return;
  mIsTweening = true;
  transform().setLocalPosition(m_StartPos);
  SetUp(beforNum);
  SetDown(afterNum);
  mAfterNum = afterNum;
  Tweening(afterNum);
}

void TweenLabel::Tweening(const std::string& after) {
  // The target is captured by value because mAfterNum may change during the roll; comparing the
  // two at the end reveals whether a newer value is waiting.
  auto done = [this, after] {
    // The upper line takes the new value before the label jumps back to m_StartPos, so the jump
    // does not bring the old number back into view.
    SetUp(after);
    if (m_ShowType == ShowType::Fade)
      if (engine::Text* up = m_UpText.Get()) up->color = engine::Color::White();
    transform().setLocalPosition(m_StartPos);
    // The flag stays set through a follow-up roll, so Show calls keep storing their value instead
    // of starting a second roll.
    if (mAfterNum != after) {
      SetDown(mAfterNum);
      Tweening(mAfterNum);
    } else {
      mIsTweening = false;
    }
  };
  if (m_ShowType == ShowType::None) {
    roll_ = Tweens::LocalMove(transform(), m_EndPos, 0.2f).OnComplete(done);
    return;
  }
  engine::Ref<engine::Text> up = m_UpText, down = m_DownText;
  if (engine::Text* u = up.Get()) u->color = engine::Color::White();
  if (engine::Text* d = down.Get()) d->color = {1, 1, 1, 0};
  auto fade = [](engine::Ref<engine::Text> text, float to) {
    return Tweens::FadeColor([text] { return text ? text->color : engine::Color{}; },
                             [text](engine::Color c) { if (text) text->color = c; }, to, 0.4f);
  };
  engine::Sequence s = Tweens::NewSequence();
  // The fades (0.4 s) and the move (0.2 s) start together and the 0.5 s interval follows, so done
  // runs at 0.9 s. A value arriving at 0.1 s therefore waits until then for its own roll.
  s.Append(fade(up, 0)).Join(fade(down, 1)).Join(Tweens::LocalMove(transform(), m_EndPos, 0.2f)).AppendInterval(0.5f);
  s.OnComplete(done).SetTarget(this);
  roll_ = s;
}

// ---- counting label --------------------------------------------------------------------

engine::Text* TweenNumber::Label() { return gameObject()->GetComponent<engine::Text>(); }

void TweenNumber::Start() {
  // SetNumber may have created the sequence already; replacing it here would lose the counts
  // queued on it.
  if (!m_Sequence) m_Sequence = Tweens::NewSequence();
  m_Sequence.SetAutoKill(false).SetTarget(this);
}

void TweenNumber::SetNumber(int64_t number, const std::string& str) {
  // lastValue is the last number queued, not the one on screen. It starts at 0, so a first call
  // with 0 writes no text, and a repeated number with a different suffix changes nothing.
  if (number == lastValue) return;
  if (!m_Sequence) Start();
  engine::Ref<engine::Text> text(Label());
  // If 100 and then 250 arrive within 0.4 s, the label counts from 0 to 100 and afterwards from
  // 100 to 250. Steps are floored, so 99.7 reads 99, and the detour through double is exact up to
  // 2^53.
  m_Sequence.Append(Tweens::Number(static_cast<double>(lastValue), static_cast<double>(number), 0.4f, [text, str](double v) {
    if (engine::Text* t = text.Get()) t->text = std::to_string(static_cast<int64_t>(std::floor(v))) + str;
  }));
  lastValue = number;
}

void TweenNumber::SetText(const std::string& str) {
  // This leaves lastValue and the queue alone, so a count still running overwrites the text on its
  // next step.
  if (engine::Text* t = Label()) t->text = str;
}

// ---- tutorial pointer ------------------------------------------------------------------

void TutorialScale::Make() {
  // Awake, Show and Hide all call this, since Show can come before Awake. The guard keeps the rest
  // pose from being recorded again once the tweens have moved the circle and finger.
  if (made_) return;
  made_ = true;
  if (engine::GameObject* c = m_Circle.Get()) {
    originalCircle = c->transform().localScale();
    tweenCircle = Tweens::Scale(c->transform(), 3, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
    tweenCircle.Pause();
  }
  if (engine::GameObject* f = m_Finger.Get()) {
    originalFinger = f->transform().localPosition();
    tweenFinger = Tweens::LocalMove(f->transform(), {120, -120, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
    tweenFinger.Pause();
  }
}

// A pointer starts hidden, unless its first activation is the Show itself.
void TutorialScale::Awake() {
  Make();
  if (!shown_) gameObject()->SetActive(false);
}

void TutorialScale::Show() {
  Make();
  // This has to precede SetActive(true): a first activation can run Awake, which hides the pointer
  // again while shown_ is false.
  shown_ = true;
  tweenCircle.Play();
  tweenFinger.Play();
  gameObject()->SetActive(true);
}

void TutorialScale::Hide() {
  Make();
  shown_ = false;
  tweenCircle.Pause();
  tweenFinger.Pause();
  // Pausing leaves the parts wherever the pulse had taken them, so their recorded rest pose is put
  // back. The tweens are kept, and the next Show resumes them.
  if (engine::GameObject* c = m_Circle.Get()) c->transform().setLocalScale(originalCircle);
  if (engine::GameObject* f = m_Finger.Get()) f->transform().setLocalPosition(originalFinger);
  gameObject()->SetActive(false);
}
