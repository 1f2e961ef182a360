/*
 * Resolves a service setting by name, preferring the settings store over defaults fixed at compile
 * time. Values are looked up on each call, so a change in the store shows at the next Get.
 */
#include "engine/services/service_settings.h"

#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// Build defaults. A build that ships real service keys defines them here through the compiler
// (for example -DGAME_ANALYTICS_APP_KEY="..."); this tree ships none.
#ifndef GAME_ANALYTICS_APP_KEY
#define GAME_ANALYTICS_APP_KEY ""
#endif
#ifndef GAME_ANALYTICS_APP_ID
#define GAME_ANALYTICS_APP_ID ""
#endif
#ifndef GAME_ATTRIBUTION_DEV_KEY
#define GAME_ATTRIBUTION_DEV_KEY ""
#endif
#ifndef GAME_ATTRIBUTION_CALLBACK_OBJECT
#define GAME_ATTRIBUTION_CALLBACK_OBJECT ""
#endif
#ifndef GAME_AD_NETWORK_APP_ID
#define GAME_AD_NETWORK_APP_ID ""
#endif
#ifndef GAME_AD_NETWORK_APP_ID_IOS
#define GAME_AD_NETWORK_APP_ID_IOS ""
#endif
#ifndef GAME_APPLICATION_IDENTIFIER
// Unlike the defaults above, this one is not empty, so an application identifier exists even in a
// plain build.
#define GAME_APPLICATION_IDENTIFIER "skywar"
#endif

// An unknown name gives the same empty string as a setting without a default, so callers cannot
// tell the two apart.
std::string BuildDefault(const std::string& name) {
  if (name == ServiceSettings::kAnalyticsAppKey) return GAME_ANALYTICS_APP_KEY;
  if (name == ServiceSettings::kAnalyticsAppId) return GAME_ANALYTICS_APP_ID;
  if (name == ServiceSettings::kAttributionDevKey) return GAME_ATTRIBUTION_DEV_KEY;
  if (name == ServiceSettings::kAttributionCallbackObject) return GAME_ATTRIBUTION_CALLBACK_OBJECT;
  if (name == ServiceSettings::kAdNetworkAppId) return GAME_AD_NETWORK_APP_ID;
  if (name == ServiceSettings::kAdNetworkAppIdIOS) return GAME_AD_NETWORK_APP_ID_IOS;
  if (name == ServiceSettings::kApplicationIdentifier) return GAME_APPLICATION_IDENTIFIER;
  return "";
}

}  // namespace

std::string ServiceSettings::Get(const std::string& name) {
  const std::string key = StoreKey(name);
  // Presence decides, not content: an empty value stored under "Services.ApplicationIdentifier"
  // overrides the build default. While the store is closed, only the defaults apply.
  if (Prefs::IsOpen() && Prefs::HasKey(key)) return Prefs::GetString(key);
  return BuildDefault(name);
}

}  // namespace engine
