#pragma once
// What the game asks of the device it runs on: whether it is a phone, whether the network is
// reachable, the device's identifier and the application's. On the desktop the device is never
// a phone, and the identifier is a random GUID made once and kept in the settings store (never
// a hardware id).
#include <optional>
#include <string>

namespace engine {

class Device {
 public:
  static constexpr const char* kUniqueIdentifierKey = "DeviceUniqueIdentifier";

  static bool IsMobile();
  // Whether any network interface other than loopback is up with an address.
  static bool IsNetworkReachable();
  // The device's identifier: stored GUID, made (and stored) on first use.
  static std::string UniqueIdentifier();
  // A random GUID kept under `key` in the settings store, made and stored when absent (kept in
  // memory for the process while no store is open).
  static std::string StoredIdentifier(const std::string& key);
  // The application's identifier (its package name), a service setting.
  static std::string ApplicationIdentifier();

  // Tests and developer runs pretend to be a phone, or to have no network; nullopt restores
  // the real answer.
  static void OverrideMobile(std::optional<bool> mobile);
  static void OverrideNetworkReachable(std::optional<bool> reachable);
};

}  // namespace engine
