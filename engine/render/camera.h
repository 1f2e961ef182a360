#pragma once
// The orthographic world camera of a side view. The view is 2 x orthographicSize world units high
// (108 on the reference screen, so 10 reference pixels per unit) and as wide as the screen's
// aspect allows, centred on the camera object's x and y. Screen points are reference pixels from
// the bottom-left; their z (distance in front of the camera) is kept, as depth means nothing here.
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class Camera final : public ComponentOf<Camera, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Camera";

  float orthographicSize = 54;
  Color backgroundColor{0.42f, 0.66f, 0.86f, 1};
  float depth = 0;          // cameras draw from the lowest depth up
  int cullingMask = ~0;     // layers this camera draws
  bool clearColor = true;   // false: draws over what lower cameras drew

  // The enabled camera tagged "MainCamera", else the first enabled one; nullptr when none.
  static Camera* main();
  // Every enabled camera in an active object, lowest depth first.
  static std::vector<Camera*> AllCameras();

  float aspect() const;
  // Pixels of the screen per world unit.
  float pixelsPerUnit() const;
  // The world rectangle this camera shows.
  Rect ViewRect() const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World -> screen pixels from the bottom-left.
  Affine2 WorldToScreenMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override {
    v.Field("orthographicSize", orthographicSize);
    v.Field("m_BackGroundColor", backgroundColor);
    v.Field("m_Depth", depth);
    v.Field("m_CullingMask", cullingMask);
  }
};

// The view of a camera, or of the default one (centred at the origin) when there is none.
struct CameraView {
  Vector2 center{0, 0};
  float orthographicSize = 54;
  int screenWidth = 1920, screenHeight = 1080;

  static CameraView Of(const Camera* camera);
  float pixelsPerUnit() const { return screenHeight / (2 * orthographicSize); }
  Rect WorldRect() const;
  Affine2 WorldToScreen() const;
  Vector2 ScreenToWorld(Vector2 screen) const;
};

}  // namespace engine
