#pragma once
// Small interface effects that screens attach to buttons, labels and hints: a click response with
// sound, endless shakes and pulses that draw the eye, a pointer relay with a pressed look, two
// number labels that roll or count to a new value, and the tutorial pointer. Each effect makes
// its tween once and keeps it for the life of its object; stopping pauses and restores.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

// An endless rotation shake, started on demand.
class ShakeEffect : public engine::ComponentOf<ShakeEffect> {
 public:
  static constexpr const char* kTypeName = "ShakeEffect";
  ShakeEffect() = default;
  ShakeEffect(const ShakeEffect& o) : ComponentOf(o) {}

  // Made and played on the first call; later calls resume it.
  void DoShake();
  // Pauses it and sets the rotation straight (nothing if it never started).
  void StopShake();
  bool IsShaking() const { return tweenShake.IsPlaying(); }

  // The shake every attention effect uses: 1 s, strength 10 on each axis, endless, incremental.
  static engine::Tween MakeShake(engine::Transform& t);

 protected:
  engine::Tween tweenShake;
};

// A button's click response: a dip (or a swell) of 0.1 s there and back, with the interface
// sound SoundIndex at the turn. The button's own handlers run at once.
class ButtonSound : public engine::ComponentOf<ButtonSound, ShakeEffect> {
 public:
  static constexpr const char* kTypeName = "ButtonSound";
  int SoundIndex = 0;
  bool ShakeEffect = true;  // true: the click dips; false: it swells
  engine::Vector3 default_pos, default_scale{1, 1, 1};

  void Start() override;
  void OnClick();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("SoundIndex", SoundIndex);
    v.Field("ShakeEffect", ShakeEffect);
  }

 private:
  engine::Tween click_;
};

// An endless uniform pulse, back and forth.
class ScaleEffect : public engine::ComponentOf<ScaleEffect> {
 public:
  static constexpr const char* kTypeName = "ScaleEffect";
  bool m_AutoPlay = true;
  float m_ScaleTo = 1;
  float m_Duration = 0.5f;

  void Start() override;
  void Play();
  // Pauses the pulse and sets the scale back to 1 (nothing if it was never made).
  void Stop();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_AutoPlay", m_AutoPlay);
    v.Field("m_ScaleTo", m_ScaleTo);
    v.Field("m_Duration", m_Duration);
  }

 private:
  void Make();
  engine::Tween tweenScale;
};

// The endless rotation shake, played from the first time its object is active.
class AutoShakeEffect : public engine::ComponentOf<AutoShakeEffect> {
 public:
  static constexpr const char* kTypeName = "AutoShakeEffect";
  void Start() override;

 private:
  engine::Tween tween;
};

// Relays pointer events with a pressed look. On a desktop with m_UseHoverWhileMouseClicking on,
// hovering without a pressed button does nothing.
class PressingButtonEventTrigger : public engine::ComponentOf<PressingButtonEventTrigger>,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerExitHandler,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "PressingButtonEventTrigger";
  using Events = std::vector<std::function<void()>>;
  PressingButtonEventTrigger() = default;
  PressingButtonEventTrigger(const PressingButtonEventTrigger& o)
      : ComponentOf(o), m_UseHoverWhileMouseClicking(o.m_UseHoverWhileMouseClicking), m_PressScale(o.m_PressScale) {}

  bool m_UseHoverWhileMouseClicking = true;
  float m_PressScale = 1;
  Events m_OnPointerEnterEvents, m_OnPointerExitEvents, m_OnPointerDownEvents, m_OnPointerUpEvents;

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_UseHoverWhileMouseClicking", m_UseHoverWhileMouseClicking);
    v.Field("m_PressScale", m_PressScale);
  }

 private:
  bool HoverCounts() const;
  void SetScale(float s);
  static void Invoke(const Events& events);
};

// A two-line rolling counter: the upper line shows the value, the lower one the next; moving the
// label from m_StartPos to m_EndPos scrolls the next value in. Values that arrive during a roll
// collapse into the newest one, which is rolled to when the current roll ends.
class TweenLabel : public engine::ComponentOf<TweenLabel> {
 public:
  static constexpr const char* kTypeName = "TweenLabel";
  enum class ShowType { None = 0, Fade = 1 };

  engine::Ref<engine::Text> m_UpText, m_DownText;
  engine::Vector3 m_StartPos, m_EndPos;
  ShowType m_ShowType = ShowType::None;
  bool mIsTweening = false;
  std::string mAfterNum;

  // Shows `num` in the upper line at once.
  void Init(const std::string& num);
  void Show(const std::string& beforNum, const std::string& afterNum);
  void Tweening(const std::string& after);
  std::string Shown() const;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_UpText", m_UpText);
    v.Field("m_DownText", m_DownText);
    v.Field("m_StartPos", m_StartPos);
    v.Field("m_EndPos", m_EndPos);
    v.Field("m_ShowType", m_ShowType);
  }

 private:
  void SetUp(const std::string& s);
  void SetDown(const std::string& s);
  engine::Tween roll_;
};

// A counting label: each new number counts up (or down) from the last over 0.4 s, the counts
// queued one after another.
class TweenNumber : public engine::ComponentOf<TweenNumber> {
 public:
  static constexpr const char* kTypeName = "TweenNumber";
  int64_t lastValue = 0;

  void Start() override;
  void SetNumber(int64_t number, const std::string& str);
  void SetText(const std::string& str);

 private:
  engine::Text* Label();
  engine::Sequence m_Sequence;
};

// The tutorial pointer: a pulsing circle and a finger that moves to and fro.
class TutorialScale : public engine::ComponentOf<TutorialScale> {
 public:
  static constexpr const char* kTypeName = "TutorialScale";
  engine::Ref<engine::GameObject> m_Circle, m_Finger;

  void Awake() override;
  void Show();
  void Hide();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_Circle", m_Circle);
    v.Field("m_Finger", m_Finger);
  }

 private:
  void Make();
  engine::Tween tweenCircle, tweenFinger;
  engine::Vector3 originalCircle{1, 1, 1}, originalFinger;
  bool made_ = false, shown_ = false;
};
