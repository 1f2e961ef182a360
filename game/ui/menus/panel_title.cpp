/*
 * Wires the two title buttons, keeps a pair of arrows swaying and sends the player on from the
 * play button. StageLv in the saved account picks the way: 0 loads the battle scene for stage 1,
 * another value opens the main menu panel in the current scene.
 */
#include "game/ui/menus/panel_title.h"

#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/core/services/sdk_controller.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"

void Panel_Title::Awake() {
  if (engine::Button* play = m_PlayButton.Get()) play->onClick.AddListener([this] { OnTitlePlayClick(); });
  if (engine::Button* notice = m_NoticeButton.Get()) notice->onClick.AddListener([this] { OnTitleNoticeClick(); });
}

void Panel_Title::Start() {
  auto sway = [](engine::GameObject* arrow, float offset) {
    if (!arrow) return;
    engine::Transform& t = arrow->transform();
    // The target is a position, so the offset is added to the start: the left arrow swings between
    // x and x + 10, the right one between x and x - 10, mirroring each other.
    engine::Tweens::LocalMoveX(t, t.localPosition().x + offset, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  };
  sway(m_ArrowLeft.Get(), arrowOffset);
  sway(m_ArrowRight.Get(), -arrowOffset);
}

void Panel_Title::OnTitleNoticeClick() {
  UIController::Instance().ShowTip(kNoticeText);
  SDKController::Instance().LogEvent("10");
}

void Panel_Title::OnTitlePlayClick() {
  SDKController::Instance().LogEvent("9");
  if (PlayerData::Account.StageLv != 0) {
    UIController& ui = UIController::Instance();
    ui.MoveCamera(UIController::CameraPosition::Center, 1.5f);
    ui.ShowPanel<Panel_Main>(0.5f, {}, UIController::HideParentType::FadeOut);
    return;
  }
  PlayerData::CurrStageLv = 1;
  PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
  engine::SceneManager::LoadScene(kBattleScene);
}
