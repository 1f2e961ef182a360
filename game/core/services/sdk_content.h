#pragma once
// Store-channel and service ids of the build. Nothing in the game reads them; the ids are service
// settings (never constants in the code), the two channel names are fixed.
#include <string>

#include "engine/services/service_settings.h"

struct SDKContent {
  static std::string Channel() { return "GooglePlay"; }
  static std::string AttributionAppid() { return "GooglePlay"; }
  static std::string ATTRIBUTION_DEV_KEY() { return engine::ServiceSettings::Get(engine::ServiceSettings::kAttributionDevKey); }
  static std::string AnalyticsAppid() { return engine::ServiceSettings::Get(engine::ServiceSettings::kAnalyticsAppId); }
  static std::string AdNetwork_appid() { return engine::ServiceSettings::Get(engine::ServiceSettings::kAdNetworkAppId); }
  static std::string AdNetwork_appidIOS() { return engine::ServiceSettings::Get(engine::ServiceSettings::kAdNetworkAppIdIOS); }
};

// Kept for the old device helper's users; it has no members and no users.
class DeviceHelper {};
