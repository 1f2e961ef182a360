#pragma once
// The menu scene's script. On wake it makes the saved progress ready (once per process) and sets
// the frame rate, touch and screen options; at start it hands the scene's screens to the panel
// controller, starts the rewarded-video service and the dispatcher, and opens the title on the
// first menu visit of the process and the main menu on every later one.
//
// Saved progress is written and the settings store flushed at every orderly quit, from whichever
// scene is showing (see SaveProgressAtQuit).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MainScene : public engine::ComponentOf<MainScene> {
 public:
  static constexpr const char* kTypeName = "MainScene";
  static constexpr int kTargetFrameRate = 60;

  engine::Ref<engine::Camera> m_Camera;
  std::vector<engine::Ref<engine::GameObject>> m_PanelLevel1;
  std::vector<engine::Ref<engine::GameObject>> m_PanelLevel2;
  engine::Ref<engine::GameObject> m_PanelChry;
  std::vector<engine::Ref<engine::AudioClip>> m_ButtonSounds;

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_Camera", m_Camera);
    v.Field("m_PanelLevel1", m_PanelLevel1);
    v.Field("m_PanelLevel2", m_PanelLevel2);
    v.Field("m_PanelChry", m_PanelChry);
    v.Field("m_ButtonSounds", m_ButtonSounds);
  }
};

// Makes every orderly quit of the process (window close, SIGINT, SIGTERM, the end of a run)
// write all saved records and flush the settings store, once the progress has been loaded. Safe
// to call more than once.
void SaveProgressAtQuit();
