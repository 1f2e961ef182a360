/*
 * Runs two timed picture effects as small state machines, advanced by Update. The skill icon goes
 * from Show through rising, stop1, scaling and stop2 back to idle: ChangeStatus stamps enterTime,
 * and Update compares the time since then with the length of the current state. The hint keeps a
 * phase number and one start time, and switches its three renderers as the phases pass. Initialize
 * has to run before Show, since it finds the renderer the icon draws with.
 */
#include "game/aircraft/plane_skill_icon.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace {
void Shown(const engine::Ref<engine::SpriteRenderer>& r, bool on) {
  if (engine::SpriteRenderer* s = r.Get()) s->setEnabled(on);
}
}  // namespace

void PlaneSkillIcon::Initialize(Plane* _owner) {
  owner = _owner;
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->setEnabled(false);
  ChangeStatus(States::idle);
}

void PlaneSkillIcon::Show(const std::string& spritePath, int count) {
  if (spriteRenderer) {
    spriteRenderer->sprite.reset();
    spriteRenderer->spritePath = spritePath;
  }
  zPos = static_cast<float>(-count - 1);
  ChangeStatus(States::rising);
}

void PlaneSkillIcon::ChangeStatus(States s) {
  const int v = static_cast<int>(s);
  // A value outside 0 to 4 leaves the state as it was, but the timer still restarts and the
  // current state's entry runs again.
  if (v >= 0 && v <= 4) state = s;
  enterTime = engine::Time::time();
  engine::Transform& t = gameObject()->transform();
  switch (state) {
    case States::idle:
      t.setLocalScale({1, 1, 1});
      t.setLocalPosition({-2, 0, zPos});
      if (spriteRenderer) {
        spriteRenderer->sprite.reset();
        spriteRenderer->spritePath.clear();
        spriteRenderer->setEnabled(false);
      }
      setEnabled(false);
      break;
    case States::rising:
      if (spriteRenderer) spriteRenderer->setEnabled(true);
      setEnabled(true);
      break;
    default: break;
  }
}

void PlaneSkillIcon::Update() {
  const double since = engine::Time::time() - enterTime;
  engine::Transform& t = gameObject()->transform();
  switch (state) {
    case States::idle: ChangeStatus(States::idle); break;
    case States::rising: {
      engine::Vector3 p = t.localPosition();
      p.y += kRiseSpeed * engine::Time::deltaTime();
      t.setLocalPosition(p);
      // f is capped at 1, so a long frame can't overshoot the scale: at 0.15 s f is 0.5 and the
      // scale 1.4, and from 0.3 s on it is 1.8.
      const float f = std::min(1.0f, static_cast<float>(since) / kRiseSeconds);
      const float s = 1 + 0.8f * f;
      t.setLocalScale({s, s, 1});
      if (f >= 1) ChangeStatus(States::stop1);
      break;
    }
    case States::stop1:
      if (since >= kStop1Seconds) ChangeStatus(States::scaling);
      break;
    case States::scaling:
      if (since >= kScalingSeconds) {
        t.setLocalScale({3.6f, 3.6f, 1});
        ChangeStatus(States::stop2);
      }
      break;
    case States::stop2:
      if (since >= kStop2Seconds) ChangeStatus(States::idle);
      break;
  }
}

void PlaneHint::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_SmallCloud", m_SmallCloud);
  v.Field("m_BigCloud", m_BigCloud);
  v.Field("m_ItemImg", m_ItemImg);
  v.Field("m_Phase1Time", m_Phase1Time);
  v.Field("m_Phase2Time", m_Phase2Time);
}

void PlaneHint::Start() {
  // Show may come before Start, and a hint already in phase 1 must not be hidden again.
  if (currentPhase == 0) Hide();
}

void PlaneHint::Show() {
  currentPhase = 1;
  phaseStartTime = engine::Time::time();
  gameObject()->SetActive(true);
  Shown(m_SmallCloud, true);
  Shown(m_BigCloud, false);
  Shown(m_ItemImg, false);
}

void PlaneHint::Hide() {
  currentPhase = 0;
  Shown(m_SmallCloud, false);
  Shown(m_BigCloud, false);
  Shown(m_ItemImg, false);
  gameObject()->SetActive(false);
}

void PlaneHint::Update() {
  const double since = engine::Time::time() - phaseStartTime;
  // Both times count from Show, as phaseStartTime isn't stamped again: with 1 and 3 the second
  // phase lasts about 2 s.
  if (currentPhase == 1 && since >= m_Phase1Time) {
    currentPhase = 2;
    Shown(m_BigCloud, true);
    Shown(m_ItemImg, true);
    Shown(m_SmallCloud, false);
  } else if (currentPhase == 2 && since >= m_Phase2Time) {
    Hide();
  }
}
