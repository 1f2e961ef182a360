#pragma once
// Remembers scene objects across frames by their life record, not by address: a destroyed
// object's memory is freed a few seconds on and the next one made may take its address, so a set
// of pointers would take a newcomer for one already seen. Holding the records keeps each unique.
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/object.h"

namespace test_support {

class SeenObjects {
 public:
  // True the first time `o` is offered.
  bool Insert(const engine::Object* o) {
    if (!o) return false;
    if (!seen_.insert(o->Life().get()).second) return false;
    kept_.push_back(o->Life());
    return true;
  }
  bool Contains(const engine::Object* o) const { return o && seen_.count(o->Life().get()) > 0; }

 private:
  std::set<const engine::ObjectLife*> seen_;
  std::vector<std::shared_ptr<engine::ObjectLife>> kept_;
};

}  // namespace test_support
