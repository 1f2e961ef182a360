/*
 * Moves an icon along a line as loading advances, reveals clouds behind it, then fades the overlay
 * out. SetProgress only stores the value and writes the label; Update does the moving each frame.
 * OnLoadingFinish sets a flag that switches Update to the fade for good.
 */
#include "game/ui/battle/loading_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void LoadingPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Icon", m_Icon);
  v.Field("m_Start", m_Start);
  v.Field("m_Length", m_Length);
  v.Field("m_Speed", m_Speed);
  v.Field("m_Clouds", m_Clouds);
  v.Field("m_ProgressLabel", m_ProgressLabel);
}

void LoadingPanel::Start() {
  // The clouds wait for the icon.
  for (auto& c : m_Clouds)
    if (engine::GameObject* cloud = c.Get()) cloud->SetActive(false);
}

void LoadingPanel::SetProgress(float _progress) {
  progress = engine::Mathf::Clamp01(_progress);
  // Rounds down, so 0.999 reads "99 %" and "100 %" waits for full progress.
  if (engine::Text* label = m_ProgressLabel.Get()) label->text = std::to_string(static_cast<int>(std::floor(progress * 100))) + " %";
}

void LoadingPanel::OnLoadingFinish() {
  finished = true;
  if (engine::GameObject* icon = m_Icon.Get()) icon->SetActive(false);
  for (auto& c : m_Clouds)
    if (engine::GameObject* cloud = c.Get()) cloud->SetActive(false);
}

void LoadingPanel::Update() {
  // Unscaled time keeps the overlay moving even when the game's time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  if (finished) {
    // Fades out by the frame time, then the overlay is gone.
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    // From an alpha of 1 the fade takes about one second.
    group->alpha -= dt;
    group->blocksRaycasts = false;
    if (group->alpha <= 0) gameObject()->SetActive(false);
    return;
  }
  engine::GameObject* icon = m_Icon.Get();
  auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  if (!iconPlaced) {
    // Without this the icon would start at 0, halfway along the default line.
    iconX = m_Start;
    iconPlaced = true;
  }
  // The icon only ever moves right, towards the latest progress.
  const float target = m_Start + m_Length * progress;
  // The min stops the icon at the target instead of overshooting on a long frame.
  if (target > iconX) iconX = std::min(target, iconX + m_Speed * dt);
  rect->setAnchoredPosition({iconX, rect->anchoredPosition().y});
  // The next cloud along the way swells into view once the icon has passed it (one a frame).
  if (nextCloud < m_Clouds.size()) {
    engine::GameObject* cloud = m_Clouds[nextCloud].Get();
    auto* cr = cloud ? cloud->GetComponent<engine::RectTransform>() : nullptr;
    if (!cr) {
      // An unusable entry is skipped, or it would hold back the clouds after it.
      ++nextCloud;
    } else if (iconX >= cr->anchoredPosition().x + kCloudPass) {
      cloud->SetActive(true);
      cloud->transform().setLocalScale({0.1f, 0.1f, 1});
      engine::Tweens::Scale(cloud->transform(), 1.0f, kCloudSwell).SetTarget(cloud);
      ++nextCloud;
    }
  }
}
