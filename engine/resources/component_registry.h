#pragma once
// Maps the type names used in templates and scene files to component factories. A component's
// template fields are the ones its VisitFields lists, so registering the type is all it takes.
//
// Registration is explicit. Each room that defines template components has one function that
// lists them, one line each:
//
//   void RegisterStageComponents() {
//     engine::ComponentRegistry::Add<Block>();
//     engine::ComponentRegistry::Add<Spawner>();
//   }
//
// and app/main.cpp (and every test that loads templates with them) calls it. We do not use
// self-registering static objects: the linker drops an object file of a static library that
// nothing refers to, and its registrar with it, so components would go missing silently.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Add() {
    Add(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  // Adding a name again replaces its factory.
  static void Add(const std::string& typeName, Factory factory);
  static bool Has(const std::string& typeName);
  // A new component of the type, or nullptr for an unknown name.
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static std::vector<std::string> TypeNames();
  static void Clear();
};

}  // namespace engine
