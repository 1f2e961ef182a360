#pragma once
// The loading overlay: an aircraft icon travels along a line as the stage loads (towards
// start + length x progress, at a fixed speed), then the overlay fades out.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

class LoadingPanel : public engine::ComponentOf<LoadingPanel> {
 public:
  static constexpr const char* kTypeName = "LoadingPanel";

  engine::Ref<engine::GameObject> m_Icon;
  float m_Start = -600;
  float m_Length = 1200;
  float m_Speed = 1200;
  std::vector<engine::Ref<engine::GameObject>> m_Clouds;
  engine::Ref<engine::Text> m_ProgressLabel;

  void SetProgress(float progress);
  void OnLoadingFinish();

  // The last progress reported, and whether the overlay is fading out or gone.
  float Progress() const { return progress; }
  bool Finished() const { return finished; }

  float IconX() const { return iconX; }
  size_t CloudsShown() const { return nextCloud; }

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float progress = 0;
  bool finished = false;
  static constexpr float kCloudPass = 48;    // how far past a cloud the icon is when it shows
  static constexpr float kCloudSwell = 0.5f;  // seconds the cloud takes to reach full size
  float iconX = 0;
  size_t nextCloud = 0;
  bool iconPlaced = false;
};
