/*
 * Provides the installed attribution service and a desktop version that logs its calls, apart from
 * GetDeviceId, which returns a stored identifier. Neither keys nor ids passed in are kept, so no
 * setter affects a later call.
 */
#include "engine/services/attribution.h"

#include "engine/core/log.h"
#include "engine/services/device.h"

namespace engine {
namespace {

std::unique_ptr<Attribution>& Installed() {
  static std::unique_ptr<Attribution> service = std::make_unique<DesktopAttribution>();
  return service;
}

// Reduces a key to a fixed phrase, so log lines can report its presence without containing it.
const char* KeyState(const std::string& key) { return key.empty() ? "no developer key" : "developer key set"; }

}  // namespace

Attribution& Attribution::Instance() { return *Installed(); }

void Attribution::Install(std::unique_ptr<Attribution> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopAttribution>();
}

void DesktopAttribution::SetDevKey(const std::string& devKey) {
  Log::Info(std::string("attribution: ") + KeyState(devKey));
}

// Stored under its own key, so this id is generated separately from the one
// Device::UniqueIdentifier returns.
std::string DesktopAttribution::GetDeviceId() { return Device::StoredIdentifier(kDeviceIdKey); }

void DesktopAttribution::SetCustomerUserId(const std::string& id) { Log::Info("attribution: customer user id " + id); }
void DesktopAttribution::SetAppId(const std::string& appId) { Log::Info("attribution: app id " + appId); }

void DesktopAttribution::Start(const std::string& devKey, const std::string& callbackObjectName) {
  started_ = true;
  // The callback object is only logged here, and nothing is sent to it. The quotes make an empty
  // name visible.
  Log::Info(std::string("attribution: start, ") + KeyState(devKey) + ", callback object \"" + callbackObjectName + "\"");
}

void DesktopAttribution::SetAndroidId(const std::string& id) { Log::Info("attribution: android id " + id); }

void DesktopAttribution::TrackRichEvent(const std::string& eventName, const ServiceLabels& values) {
  Log::Info("attribution: event " + eventName + " " + FormatServiceLabels(values));
}

}  // namespace engine
