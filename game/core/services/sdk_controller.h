#pragma once
// The one door to the platform services: analytics events by id, the player's level, level start,
// finish and failure; the first use starts the analytics, install-attribution and social-network
// services. One shared instance on its own scene object "SDKController", kept across scene loads.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/analytics.h"

class SDKController : public engine::ComponentOf<SDKController> {
 public:
  static constexpr const char* kTypeName = "SDKController";
  using Labels = engine::ServiceLabels;

  // The shared instance; the first use creates it and starts the three services.
  static SDKController& Instance();
  // Whether the shared instance exists (tests, and code that must not start the services).
  static bool HasInstance();

  // A custom analytics event: with the labels when given, else the plain event.
  void LogEvent(const std::string& eventId, const std::optional<Labels>& lable = std::nullopt);
  // A custom event with labels and a counted value; missing labels are sent as an empty map.
  void LogEvent(const std::string& eventId, const std::optional<Labels>& lable, int value);
  void SetUserLevel(int level);
  void StartLevel(const std::string& level);
  // code 0: the level was finished; any other code: it was failed.
  void OutLevel(const std::string& level, int code);
  void trackRichEvent(const std::string& eventName, const Labels& eventValues);

  // Handlers the social-network service calls.
  void InitCallback();
  void OnHideGame(bool isGameShown);
  void SendSocialEvent();

  void InitAttribution();
  void InitAnalytics();

  std::string AnalyticsAppKey() const;
  std::string ChannelId() const { return kChannel; }

  void OnDestroy() override;

  static constexpr const char* kChannel = "Google Play";
  static constexpr const char* kSocialContentId = "tutorial_step_1";
  static constexpr const char* kSocialDescription = "First step in the tutorial, clicking the first button!";
  static constexpr const char* kSocialSuccess = "1";

 private:
  static SDKController* instance;
  void StartSocial();
};
