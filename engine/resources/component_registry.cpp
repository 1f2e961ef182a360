/*
 * Keeps one process-wide table from type name to factory, which all the static methods share.
 */
#include "engine/resources/component_registry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  // Built on first use, so Add works even when called during static initialisation.
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Add(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  auto it = Factories().find(typeName);
  // The factory runs on every call, so the caller owns a separate component each time.
  return it == Factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  // The map is ordered, so names come out sorted.
  for (auto& [name, f] : Factories()) names.push_back(name);
  return names;
}

void ComponentRegistry::Clear() { Factories().clear(); }

}  // namespace engine
