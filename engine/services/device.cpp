/*
 * Answers questions about the device from overrides, network interfaces, stored preferences and
 * service settings. One mutex guards the overrides and the identifiers held in memory.
 */
#include "engine/services/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <map>
#include <mutex>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/services/service_settings.h"

namespace engine {
namespace {

struct DeviceState {
  std::mutex mutex;
  std::optional<bool> mobile;
  std::optional<bool> reachable;
  std::map<std::string, std::string> unstored;  // ids made while no settings store is open
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  // A failed query counts as no network.
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // Entries may carry no address, and reading the family through a null pointer would crash.
    if (!i->ifa_addr) continue;
    const bool usable = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    const int family = i->ifa_addr->sa_family;
    // Link-level entries are ignored: an interface counts only through an IPv4 or IPv6 entry. The
    // loop stops at the first match, and the list is still freed below.
    up = usable && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Device::IsMobile() {
  std::lock_guard lock(State().mutex);
  return State().mobile.value_or(false);
}

bool Device::IsNetworkReachable() {
  {
    std::lock_guard lock(State().mutex);
    if (State().reachable) return *State().reachable;
  }
  return AnyInterfaceUp();
}

std::string Device::UniqueIdentifier() { return StoredIdentifier(kUniqueIdentifierKey); }

std::string Device::StoredIdentifier(const std::string& key) {
  DeviceState& s = State();
  // Held from lookup to store, so two threads asking for a new key get the same id.
  std::lock_guard lock(s.mutex);
  std::string& unstored = s.unstored[key];
  if (!Prefs::IsOpen()) {
    if (unstored.empty()) unstored = NewGuidText();
    return unstored;
  }
  std::string id = Prefs::GetString(key);
  if (id.empty()) {
    // An id handed out before the store opened is now saved, so callers keep seeing it. If the
    // store already holds one, the stored id wins.
    id = unstored.empty() ? NewGuidText() : unstored;
    Prefs::SetString(key, id);
    Log::Info("device: new identifier stored under " + key);
  }
  return id;
}

std::string Device::ApplicationIdentifier() {
  return ServiceSettings::Get(ServiceSettings::kApplicationIdentifier);
}

void Device::OverrideMobile(std::optional<bool> mobile) {
  std::lock_guard lock(State().mutex);
  State().mobile = mobile;
}

void Device::OverrideNetworkReachable(std::optional<bool> reachable) {
  std::lock_guard lock(State().mutex);
  State().reachable = reachable;
}

}  // namespace engine
