/*
 * Keeps a process-wide table in which a layer's number is the index of its name and an empty
 * string marks a free slot. Lookups and additions share one mutex, and entries are not removed or
 * renamed, so a number keeps its name for the whole run.
 */
#include "engine/core/layers.h"

#include <array>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

struct LayerTable {
  std::mutex mutex;
  std::array<std::string, Layers::kCount> names{"Default", "Ground", "Ceil"};

  // The caller holds the mutex. An empty name gives -1, not the first free slot.
  int Find(std::string_view name) const {
    for (int i = 0; i < Layers::kCount; ++i)
      if (!names[i].empty() && names[i] == name) return i;
    return -1;
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.Find(name);
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return "";
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.names[layer];
}

int Layers::Register(std::string_view name) {
  if (name.empty()) {
    Log::Error("Layers: a layer needs a name");
    return -1;
  }
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  // Finding and adding under one lock keeps two threads from giving one name two numbers.
  if (int found = t.Find(name); found >= 0) return found;
  for (int i = 0; i < kCount; ++i) {
    if (t.names[i].empty()) {
      t.names[i] = std::string(name);
      return i;
    }
  }
  Log::Error("Layers: all 32 layers are taken, cannot add \"" + std::string(name) + "\"");
  return -1;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Ground and Ceil give 2 | 4 = 6. A failed Register gives -1, which MaskOf turns into 0, so that
  // name adds nothing.
  for (std::string_view name : names) mask |= MaskOf(Register(name));
  return mask;
}

int Layers::GetMask(std::span<const std::string> names) {
  int mask = 0;
  for (const std::string& name : names) mask |= MaskOf(Register(name));
  return mask;
}

}  // namespace engine
