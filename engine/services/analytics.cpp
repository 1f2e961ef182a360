/*
 * Holds the one installed analytics service and the desktop implementation, which turns each
 * report into a log line. Callers reach the service through Analytics::Instance, and Install swaps
 * it. Apart from the started flag, the desktop version keeps nothing between calls.
 */
#include "engine/services/analytics.h"

#include "engine/core/log.h"
#include "engine/services/device.h"

namespace engine {
namespace {

std::unique_ptr<Analytics>& Installed() {
  static std::unique_ptr<Analytics> service = std::make_unique<DesktopAnalytics>();
  return service;
}

}  // namespace

Analytics& Analytics::Instance() { return *Installed(); }

// The previous service is destroyed by the assignment, so a reference obtained earlier from
// Instance must not be used afterwards.
void Analytics::Install(std::unique_ptr<Analytics> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopAnalytics>();
}

std::string FormatServiceLabels(const ServiceLabels& labels) {
  std::string out = "{";
  for (const auto& [key, value] : labels) {
    // The opening brace makes the size 1, so a larger size means a label is already written.
    // Labels a=1 and b=2 give "{a=1, b=2}", and an empty map gives "{}". The map yields its keys
    // in sorted order, which keeps the log text stable.
    if (out.size() > 1) out += ", ";
    out += key + "=" + value;
  }
  return out + "}";
}

void DesktopAnalytics::Start(const std::string& appKey, const std::string& channel) {
  started_ = true;
  // Only whether the key is empty goes into the line, never its text.
  Log::Info("analytics: start, channel " + channel + (appKey.empty() ? ", no application key" : ", application key set"));
}

void DesktopAnalytics::Event(const std::string& eventId) { Log::Info("analytics: event " + eventId); }

void DesktopAnalytics::Event(const std::string& eventId, const ServiceLabels& labels) {
  Log::Info("analytics: event " + eventId + " " + FormatServiceLabels(labels));
}

void DesktopAnalytics::Event(const std::string& eventId, const ServiceLabels& labels, int value) {
  Log::Info("analytics: event " + eventId + " " + FormatServiceLabels(labels) + " value " + std::to_string(value));
}

void DesktopAnalytics::SetUserLevel(int level) { Log::Info("analytics: user level " + std::to_string(level)); }
void DesktopAnalytics::StartLevel(const std::string& level) { Log::Info("analytics: level start " + level); }
// Not matched against StartLevel: a finish with no earlier start is logged just the same.
void DesktopAnalytics::FinishLevel(const std::string& level) { Log::Info("analytics: level finish " + level); }
void DesktopAnalytics::FailLevel(const std::string& level) { Log::Info("analytics: level fail " + level); }

// A desktop has no test-device registration: the panel shows the game's own random device id
// and no hardware address.
std::string DesktopAnalytics::TestDeviceInfo() { return "desktop device " + Device::UniqueIdentifier(); }
std::string DesktopAnalytics::TestDeviceMac() { return "no hardware address on the desktop"; }

}  // namespace engine
