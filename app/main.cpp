// The game's executable: reads the flags, picks the platform and runs the loop.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "app/campaign_flags.h"
#include "app/demo_scene.h"
#include "app/road_flags.h"
#include "app/shots_window.h"
#include "engine/core/paths.h"
#include "engine/render/offscreen.h"
#include "engine/render/window_platform.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/setup/install_rooms.h"
#include "game/autopilot/autopilot.h"
#include "game/core/scene/game_app.h"

int main(int argc, char** argv) {
  // Before anything else and for good: a signal during start-up or teardown ends the run in order
  // or is ignored, never a kill.
  engine::Engine::InstallQuitSignals();
  // --demo starts the demo scene; the other flags are the loop's.
  bool demo = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--demo") == 0) demo = true;
    else args.push_back(argv[i]);
  }
  CampaignFlags campaign = TakeCampaignFlags(args);
  RoadFlags road = TakeRoadFlags(args);
  engine::CommandLine cl = engine::ParseCommandLine(static_cast<int>(args.size()), args.data());
  if (cl.help) {
    std::printf("%s%s%s", engine::Usage(argv[0]).c_str(), CampaignUsage().c_str(), RoadUsage().c_str());
    return 0;
  }
  // The campaign is played by the autopilot, from the title through the chapter map.
  if (campaign.campaign && cl.options.stage) campaign.errors.push_back("--campaign starts its stages from the chapter map, not with --stage");
  if (campaign.campaign && demo) campaign.errors.push_back("--campaign plays the game, not the demo");
  if (!road.shots.empty() && !cl.options.autopilot && !campaign.campaign)
    road.errors.push_back("--shots records the autopilot's road: it goes with --autopilot or --campaign");
  if (!demo)
    if (std::string problem = GameApp::StageProblem(cl.options); !problem.empty()) cl.errors.push_back(problem);
  cl.errors.insert(cl.errors.end(), campaign.errors.begin(), campaign.errors.end());
  cl.errors.insert(cl.errors.end(), road.errors.begin(), road.errors.end());
  if (!cl.errors.empty()) {
    for (auto& e : cl.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "%s%s%s", engine::Usage(argv[0]).c_str(), CampaignUsage().c_str(), RoadUsage().c_str());
    return 2;
  }
  if (campaign.campaign) cl.options.autopilot = true;
  // A recorded road steps the headless frame time in a window too, so both walk the same frames.
  if (!road.shots.empty()) cl.options.fixedFrameTime = 1.0f / 60.0f;
  for (auto& note : cl.notes) std::printf("%s\n", note.c_str());

  if (!cl.options.contentDir.empty() && !std::filesystem::is_directory(cl.options.contentDir)) {
    std::fprintf(stderr, "No content folder at %s\n", cl.options.contentDir.c_str());
    return 1;
  }

  // Without a usable data folder nothing would be saved: say so before anything is played.
  if (std::string why; !engine::Paths::PrepareDataDirectory(cl.options.dataDir, why)) {
    const std::string dir = (cl.options.dataDir.empty() ? engine::Paths::DefaultDataDirectory() : cl.options.dataDir).string();
    std::fprintf(stderr, "The data folder %s cannot be used: %s\n", dir.c_str(), why.c_str());
    return 1;
  }

  engine::InstallRooms();
  if (demo) {
    demo::RegisterDemoScene();
    cl.options.startScene = demo::kSceneName;
  } else {
    GameApp::Register();
    GameApp::Configure(cl.options, campaign.campaign ? &campaign.plan : nullptr);
  }

  // A window unless --headless (or no window can be opened); headless runs draw only for a screenshot.
  std::unique_ptr<engine::Platform> platform;
  if (!cl.options.headless) {
    auto window = std::make_unique<engine::WindowPlatform>();
    if (window->ok()) {
      if (road.shots.empty()) platform = std::move(window);
      else platform = std::make_unique<ShotsWindow>(std::move(window), *cl.options.fixedFrameTime);
      if (!engine::UseDeviceAudio()) std::fprintf(stderr, "No audio device: playing silently.\n");
    } else {
      std::fprintf(stderr, "No window could be opened: running headless.\n");
    }
  }
  if (!platform) platform = std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>());

  engine::Engine game(cl.options, std::move(platform));
  if (Autopilot* pilot = demo ? nullptr : GameApp::autopilot()) {
    pilot->SetIdle(road.idle);
    if (!road.shots.empty())
      pilot->RecordRoad(road.shots, [&game](const std::filesystem::path& file) { return game.platform().SaveScreenshot(file); });
  }
  if (!game.Start()) {
    GameApp::DropAutopilot();
    std::fprintf(stderr, "The content folder %s has no scene '%s'\n", engine::Resources::ContentRoot().c_str(),
                 cl.options.startScene.c_str());
    return 1;
  }
  int code = game.Run();
  std::printf("%s\n", game.Summary().c_str());
  return code;
}
