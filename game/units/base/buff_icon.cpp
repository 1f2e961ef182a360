/*
 * Runs a reusable pop-up icon as two states, working and unused. Show attaches it to a parent and
 * enters the working state, whose tween ends by calling TweenOver, which hides and detaches the
 * icon for its next use. Both states share the icon's one sequence, and each kills it on entry.
 */
#include "game/units/base/buff_icon.h"

void BuffIcon::Initialize(engine::Transform* _parent, float _life) {
  workingStatus = std::make_unique<WorkingStatus>(*this);
  unusedStatus = std::make_unique<UnusedStatus>(*this);
  if (!_parent) {
    ChangeStatus(BuffIconStates::Unused);
    return;
  }
  Work(_parent, _life);
}

void BuffIcon::Show(engine::Transform* _parent, float _life) {
  if (!_parent) return;
  // The states are created on first use, since ChangeStatus cannot enter a state that does not
  // exist yet.
  if (!workingStatus) {
    Initialize(_parent, _life);
    return;
  }
  Work(_parent, _life);
}

void BuffIcon::Work(engine::Transform* parent, float life) {
  gameObject()->transform().SetParent(parent, false);
  ChangeStatus(BuffIconStates::Working, life);
}

void BuffIcon::ChangeStatus(BuffIconStates state, std::any param) {
  if (state == BuffIconStates::Working && workingStatus) currStatus = workingStatus.get();
  else if (state == BuffIconStates::Unused && unusedStatus) currStatus = unusedStatus.get();
  if (currStatus) currStatus->Enter(std::move(param));
}

void WorkingStatus::Enter(std::any param) {
  // The pointer form gives null instead of throwing; the parameter must hold exactly a float, or
  // the hold lasts 0 s.
  const float* boxed = std::any_cast<float>(&param);
  const float life = boxed ? *boxed : 0;
  engine::Transform& t = buffIcon.gameObject()->transform();
  // A reused icon still has the scale and position its last run ended with.
  t.setLocalScale({0.5f, 0.5f, 0.5f});
  t.setLocalPosition({0, -10, 0});
  buffIcon.gameObject()->SetActive(true);
  buffIcon.Tween().Kill();
  // Up into place growing to full size in 0.3 s, a pop to twice that, a hold, then free.
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Append(engine::Tweens::LocalMoveY(t, 0, 0.3f));
  s.Join(engine::Tweens::Scale(t, 1.0f, 0.3f));
  s.Append(engine::Tweens::Scale(t, 2.0f, 0.01f));
  // An empty 0.2 s tween stretches the 0.01 s pop, so a life of 1 s frees the icon after 1.5 s.
  s.Join(engine::Tweens::To([] { return 0.0f; }, [](float) {}, 0.0f, 0.2f));
  s.AppendInterval(life);
  BuffIcon* icon = &buffIcon;
  s.AppendCallback([icon] { icon->TweenOver(); });
  s.SetTarget(buffIcon.gameObject());
  buffIcon.Tween() = s;
}

void UnusedStatus::Enter(std::any param) {
  (void)param;
  buffIcon.Tween().Kill();
  buffIcon.gameObject()->SetActive(false);
  buffIcon.gameObject()->transform().SetParent(nullptr);
}
