#pragma once
// dynamic_cast<T*> that remembers its answer per dynamic type. The language's cast walks the
// source's class hierarchy and compares type names at each step, and the frame loop asks it
// thousands of times a frame (GetComponent, the interface's raycasts, event handlers) about a
// few dozen classes. Whether an object of a given most-derived class has a T part, and where it
// lies from the From part, never changes, so one real cast per (class, T) pair is enough.
//
// From must appear once as a base of every class cast from (Object and Component do: nothing
// inherits them twice); the cache is per thread, so no locking is needed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace cached_cast_detail {
struct Slot {
  const std::type_info* type = nullptr;
  std::int32_t offset = 0;  // bytes from the From part to the T part, when `found`
  bool found = false;
};
constexpr size_t kSlots = 128;  // a slot per type: collisions only cost a real cast
constexpr size_t kProbes = 4;
inline size_t SlotOf(const std::type_info* type) {
  auto bits = reinterpret_cast<std::uintptr_t>(type);
  return static_cast<size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 57) % kSlots;
}
}  // namespace cached_cast_detail

template <class T, class From>
T* CachedCast(From* p) {
  if (!p) return nullptr;
  using namespace cached_cast_detail;
  thread_local std::array<Slot, kSlots> slots;
  const std::type_info* type = &typeid(*p);
  // A few neighbouring slots per type: two busy classes that hash alike would otherwise take
  // turns evicting each other and pay the real cast on every call.
  const size_t home = SlotOf(type);
  Slot* hit = nullptr;
  for (size_t k = 0; k < kProbes; ++k) {
    Slot& at = slots[(home + k) % kSlots];
    if (at.type == type) { hit = &at; break; }
    if (!at.type) break;
  }
  if (!hit) {
    T* t = dynamic_cast<T*>(p);
    Slot* s = &slots[home];
    for (size_t k = 0; k < kProbes; ++k)
      if (!slots[(home + k) % kSlots].type) { s = &slots[(home + k) % kSlots]; break; }
    s->type = type;
    s->found = t != nullptr;
    s->offset = t ? static_cast<std::int32_t>(reinterpret_cast<const volatile char*>(t) - reinterpret_cast<const volatile char*>(p)) : 0;
    return t;
  }
  const Slot& s = *hit;
  if (!s.found) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + s.offset);
}

}  // namespace engine
