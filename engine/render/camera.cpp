/*
 * Keeps the list of enabled cameras and converts between world units and screen pixels. A camera
 * joins the list in OnEnable and leaves it in OnDisable, and the static lookups filter that list.
 * Each conversion builds a fresh CameraView from the current screen size and camera position, so
 * nothing has to be updated when either changes.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/input/screen.h"

namespace engine {

namespace {
// Holds plain pointers in the order of enabling; a camera has to leave through OnDisable before it
// is destroyed.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& r = Registry();
  // A second OnEnable must not add a duplicate, or AllCameras would return this camera twice.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }
float Camera::pixelsPerUnit() const { return CameraView::Of(this).pixelsPerUnit(); }
Rect Camera::ViewRect() const { return CameraView::Of(this).WorldRect(); }
Affine2 Camera::WorldToScreenMatrix() const { return CameraView::Of(this).WorldToScreen(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = CameraView::Of(this).ScreenToWorld({screen.x, screen.y});
  return {w.x, w.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = WorldToScreenMatrix().Apply({world.x, world.y});
  return {s.x, s.y, world.z - transform().position().z};
}

CameraView CameraView::Of(const Camera* camera) {
  CameraView v;
  v.screenWidth = Screen::width();
  v.screenHeight = Screen::height();
  if (camera) {
    Vector3 p = camera->transform().position();
    v.center = {p.x, p.y};
    // A zero or negative size is raised to 1e-4, because pixelsPerUnit divides by it.
    v.orthographicSize = camera->orthographicSize > 1e-4f ? camera->orthographicSize : 1e-4f;
  }
  return v;
}

Rect CameraView::WorldRect() const {
  float halfH = orthographicSize, halfW = orthographicSize * screenWidth / screenHeight;
  return {center.x - halfW, center.y - halfH, 2 * halfW, 2 * halfH};
}

Affine2 CameraView::WorldToScreen() const {
  float k = pixelsPerUnit();
  // The offset puts the camera's centre at mid-screen: with k = 10, width 1920 and center.x = 5,
  // world x 6 gives 60 + 960 - 50 = 970.
  return {k, 0, 0, k, screenWidth * 0.5f - center.x * k, screenHeight * 0.5f - center.y * k};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
  float k = pixelsPerUnit();
  return {(screen.x - screenWidth * 0.5f) / k + center.x, (screen.y - screenHeight * 0.5f) / k + center.y};
}

}  // namespace engine
