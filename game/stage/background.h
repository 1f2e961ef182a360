#pragma once
// The battle's parallax background: sprite layers that scroll against the camera, each at its
// own rate, and wrap: a layer past its left border is put back beyond its right border at a
// random extra distance, so the scenery repeats irregularly. Each layer works on its own from
// the camera's transform.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class BackGroundRoll : public engine::ComponentOf<BackGroundRoll> {
 public:
  static constexpr const char* kTypeName = "BackGroundRoll";

  float m_LeftBroder = 0;
  float m_RightBroder = 0;
  float m_Ratio = 0;
  engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
  engine::Ref<engine::GameObject> m_CameraTransform;

  // Whether the sprite is drawn after the layer's next wrap.
  void SetActive(bool _isActive) { mIsActive = _isActive; }
  bool IsActive() const { return mIsActive; }
  float RollLength() const { return mRollLength; }

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float CameraX() const;
  float mRollLength = 0;
  float mLastCameraX = 0;
  bool mIsActive = true;
};

class BackGroundManager : public engine::ComponentOf<BackGroundManager> {
 public:
  static constexpr const char* kTypeName = "BackGroundManager";

  std::vector<engine::Ref<BackGroundRoll>> m_FrontList;

  void SetFrontsActive(bool _isActive);
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_FrontList", m_FrontList); }
};
