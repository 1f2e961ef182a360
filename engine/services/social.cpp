#include "engine/services/social.h"

#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<Social>& Installed() {
  static std::unique_ptr<Social> service = std::make_unique<DesktopSocial>();
  return service;
}

}  // namespace

Social& Social::Instance() { return *Installed(); }

void Social::Install(std::unique_ptr<Social> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopSocial>();
}

void DesktopSocial::Init(InitHandler onInitComplete, HideHandler onHideGame) {
  Log::Info("social: init");
  // Set before the handler runs, so code inside it already sees IsInitialized() return true.
  initialized_ = true;
  onHide_ = std::move(onHideGame);  // kept as a real service would; the desktop never covers the game
  if (onInitComplete) onInitComplete();
}

void DesktopSocial::ActivateApp() { Log::Info("social: activate app"); }

void DesktopSocial::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                const ServiceLabels& parameters) {
  std::string line = "social: app event " + eventName;
  if (valueToSum) line += " value " + std::to_string(*valueToSum);
  Log::Info(line + " " + FormatServiceLabels(parameters));
}

}  // namespace engine
