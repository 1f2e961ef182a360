#pragma once
// The social-network service: initialise with a completion handler and a handler told when its
// own interface covers or uncovers the game, activate the application, log a named application
// event with parameters. The desktop stand-in completes its initialisation at once, never covers
// the game, sends nothing and logs each call as "social: ...".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/analytics.h"

namespace engine {

class Social {
 public:
  // The service's standard event and parameter names.
  static constexpr const char* kCompletedTutorialEvent = "CompletedTutorial";
  static constexpr const char* kContentIdParam = "ContentId";
  static constexpr const char* kDescriptionParam = "Description";
  static constexpr const char* kSuccessParam = "Success";

  using InitHandler = std::function<void()>;
  // Called with true when the game is visible again, false when the service's interface hides it.
  using HideHandler = std::function<void(bool isGameShown)>;

  virtual ~Social() = default;

  static Social& Instance();
  static void Install(std::unique_ptr<Social> service);

  virtual bool IsInitialized() = 0;
  virtual void Init(InitHandler onInitComplete, HideHandler onHideGame) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                           const ServiceLabels& parameters) = 0;
};

class DesktopSocial final : public Social {
 public:
  bool IsInitialized() override { return initialized_; }
  void Init(InitHandler onInitComplete, HideHandler onHideGame) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const ServiceLabels& parameters) override;

 private:
  bool initialized_ = false;
  HideHandler onHide_;
};

}  // namespace engine
