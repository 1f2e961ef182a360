/*
 * Moves each layer by the camera's travel since the last frame times the layer's ratio, and sends
 * it back to the right after it passes the left border. Start has to run before the first Update,
 * as it sets the roll length and the camera position to measure from. The manager just sets a flag
 * on its layers, and each applies it to its sprite at its next wrap.
 */
#include "game/stage/background.h"

#include "engine/core/random.h"

void BackGroundRoll::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_LeftBroder", m_LeftBroder);
  v.Field("m_RightBroder", m_RightBroder);
  v.Field("m_Ratio", m_Ratio);
  v.Field("m_SpriteRenderer", m_SpriteRenderer);
  v.Field("m_CameraTransform", m_CameraTransform);
}

float BackGroundRoll::CameraX() const {
  const engine::GameObject* cam = m_CameraTransform.Get();
  return cam ? cam->transform().position().x : 0;
}

void BackGroundRoll::Start() {
  mRollLength = m_RightBroder - m_LeftBroder;
  const float extra = engine::Random::Range(0.0f, mRollLength * 0.5f);
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.localPosition();
  // With borders at -20 and 20 the length is 40, extra is at most 20, and the layer starts
  // somewhere between -20 and 40.
  p.x = engine::Random::Range(m_LeftBroder, m_RightBroder + extra);
  t.setLocalPosition(p);
  // Without this the first update would take the camera's whole x for one frame's travel.
  mLastCameraX = CameraX();
}

void BackGroundRoll::Update() {
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.localPosition();
  // The wrap comes before the frame's move: a layer that moves past its border wraps next frame.
  if (p.x < m_LeftBroder) {
    if (engine::SpriteRenderer* sprite = m_SpriteRenderer.Get()) sprite->setEnabled(mIsActive);
    p.x = m_RightBroder + engine::Random::Range(0.0f, mRollLength * 0.5f);
  }
  const float cx = CameraX();
  p.x -= (cx - mLastCameraX) * m_Ratio;
  t.setLocalPosition(p);
  mLastCameraX = cx;
}

void BackGroundManager::SetFrontsActive(bool _isActive) {
  for (const auto& ref : m_FrontList)
    if (BackGroundRoll* layer = ref.Get()) layer->SetActive(_isActive);
}
