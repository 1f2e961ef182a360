#pragma once
// Keys and ids the platform services are started with. They are settings, never constants in the
// code, and never logged or shown: read from the settings store under "Services.<name>", else
// the build's default (empty unless the build provides one).
#include <string>

namespace engine {

class ServiceSettings {
 public:
  static constexpr const char* kAnalyticsAppKey = "AnalyticsAppKey";
  static constexpr const char* kAnalyticsAppId = "AnalyticsAppId";
  static constexpr const char* kAttributionDevKey = "AttributionDevKey";
  static constexpr const char* kAttributionCallbackObject = "AttributionCallbackObject";
  static constexpr const char* kAdNetworkAppId = "AdNetworkAppId";
  static constexpr const char* kAdNetworkAppIdIOS = "AdNetworkAppIdIOS";
  static constexpr const char* kApplicationIdentifier = "ApplicationIdentifier";

  // The setting's value: the stored one when the store holds it, else the build default.
  static std::string Get(const std::string& name);
  // The settings-store key a setting lives under.
  static std::string StoreKey(const std::string& name) { return "Services." + name; }
};

}  // namespace engine
