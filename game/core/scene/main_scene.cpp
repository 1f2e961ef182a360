#include "game/core/scene/main_scene.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/rewarded_video.h"
#include "engine/time/time.h"
#include "game/core/services/main_thread_dispatcher.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/services/sdk_controller.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"

void SaveProgressAtQuit() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::Engine::AddQuitHook([] {
    // The menus' own step: a battle or its loading saves what it changes as it goes. Progress
    // that was never loaded is not written: it would replace the stored records with a new
    // player's.
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (PlayerData::Loaded && scene && scene->name() == "MainScene") PlayerData::SaveAll();
  });
}

void MainScene::Awake() {
  PlayerData::Init(false);
  SaveProgressAtQuit();
  engine::Time::setTargetFrameRate(kTargetFrameRate);
  engine::Input::setMultiTouchEnabled(true);
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void MainScene::Start() {
  std::vector<engine::ClipRef> sounds(m_ButtonSounds.begin(), m_ButtonSounds.end());
  UIController& ui = UIController::Instance();
  ui.Init(m_PanelLevel1, m_PanelLevel2, m_PanelChry, m_Camera, std::move(sounds));
  // The sound service starts with the menus, so its stored volumes are settled at every start
  // (the music volume written back as 1) even when the first screen plays nothing.
  AudioManager::Instance();
  engine::RewardedVideoService::Instance().Init();
  MainThreadDispatcher::Init();
  using HideParentType = UIController::HideParentType;
  using CameraPosition = UIController::CameraPosition;
  if (PlayerData::FirstRun) {
    ui.MoveCamera(CameraPosition::Right, 0);
    ui.ShowPanel<Panel_Title>(1.5f, {}, HideParentType::FadeOut);
    SDKController::Instance().SetUserLevel(static_cast<int>(PlayerData::Account.StageLv));
  } else {
    ui.MoveCamera(CameraPosition::Center, 1.5f);
    ui.ShowPanel<Panel_Main>(0.5f, {}, HideParentType::Immediately);
  }
  PlayerData::FirstRun = false;
}
