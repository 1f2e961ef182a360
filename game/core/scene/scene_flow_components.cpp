/*
 * Fills the component registry with the types that scene files may name, one Add per class, and
 * hands the menu screens over to three further functions. MainThreadDispatcher and SDKController
 * are absent from this list: they attach themselves in code with AddComponent.
 */
#include "game/core/scene/scene_flow_components.h"

#include "engine/resources/component_registry.h"
#include "game/core/debug/test_scripts.h"
#include "game/core/scene/after_battle.h"
#include "game/core/scene/frame_rate.h"
#include "game/core/scene/loading_scene.h"
#include "game/core/scene/main_scene.h"
#include "game/core/services/attribution_callback.h"
#include "game/core/services/device_info.h"
#include "game/ui/framework/chry_panel.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/menus/menu_components.h"

// Nothing here stops a second run; GameApp::Register calls it behind its own once-only flag, after
// InstallRooms.
void RegisterSceneFlowComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Add<LoadingScene>();
  ComponentRegistry::Add<MainScene>();
  ComponentRegistry::Add<AfterBattle>();
  ComponentRegistry::Add<FrameRate>();
  ComponentRegistry::Add<DeviceInfo>();
  ComponentRegistry::Add<AttributionCallbackReceiver>();
  ComponentRegistry::Add<FadeUI>();
  ComponentRegistry::Add<Panel_Tip>();
  ComponentRegistry::Add<ChryPanel>();
  ComponentRegistry::Add<TestCamera>();
  ComponentRegistry::Add<TestMove>();
  ComponentRegistry::Add<TestShoot>();
  ComponentRegistry::Add<Bullet>();
  ComponentRegistry::Add<test1>();
  ComponentRegistry::Add<Parabolic>();
  ComponentRegistry::Add<TargetController>();
  ComponentRegistry::Add<test2>();
  // The menu classes are listed in their own functions, grouped as main, board and hangar.
  RegisterMenuMainComponents();
  RegisterMenuBoardComponents();
  RegisterMenuHangarComponents();
}
