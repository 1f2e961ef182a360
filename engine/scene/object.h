#pragma once
// Every scene object, component and loaded asset is an Object with a shared life record, so weak
// handles (Ref) can tell "destroyed" (reads as none) from "freed" (its scene or cache let it go).
// A destroyed scene object keeps its memory for a few seconds of frames (see Scene), then it is
// freed: a Ref reads as none from the end of the frame in which it was destroyed and Peek reads
// none once the memory is gone; a plain pointer to a destroyed object must not outlive that.
// The life record also counts the Refs that point at the object; the resource cache uses the
// count to tell which assets nothing references any more. Objects and handles belong to the main
// thread (other threads hand work over through the dispatcher).
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/cached_cast.h"

namespace engine {

struct ObjectLife {
  bool alive = true;   // false once a destroy has taken effect
  bool freed = false;  // true once the memory is gone
  int refs = 0;        // Refs currently pointing at the object
};

class Object {
 public:
  virtual ~Object() { life_->freed = true; life_->alive = false; }
  // Read from the object itself: the frame loop asks every behaviour, and the shared record
  // lies elsewhere in memory.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}
  Object& operator=(const Object&) { return *this; }

  void MarkDestroyed() { life_->alive = alive_ = false; }

 private:
  std::shared_ptr<ObjectLife> life_;
  bool alive_ = true;  // mirrors life_->alive, which only MarkDestroyed and the destructor change
};

// Untyped weak handle: what field visitors and reference remapping work with.
class RefBase {
 public:
  RefBase() = default;
  virtual ~RefBase() { Release(); }
  RefBase(const RefBase& o) : ptr_(o.ptr_), life_(o.life_) { Retain(); }
  RefBase& operator=(const RefBase& o) {
    if (this != &o) Assign(o.ptr_, o.life_);
    return *this;
  }

  // The object while it is alive, else nullptr.
  Object* GetObject() const { return life_ && life_->alive ? ptr_ : nullptr; }
  // The object while its memory exists, even after a destroy (its last fields stay readable).
  Object* PeekObject() const { return life_ && !life_->freed ? ptr_ : nullptr; }
  // Points the handle at `o`; false (and the handle cleared) when `o` is not of the handle's type.
  bool SetObject(Object* o) {
    if (o && !Accepts(o)) { Reset(); return false; }
    Assign(o, o ? o->Life() : nullptr);
    return true;
  }
  void Reset() { Assign(nullptr, nullptr); }
  virtual bool Accepts(const Object* o) const = 0;

 protected:
  void Assign(Object* o, std::shared_ptr<ObjectLife> life) {
    Release();
    ptr_ = o;
    life_ = std::move(life);
    Retain();
  }

  Object* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;

 private:
  void Retain() { if (life_) ++life_->refs; }
  void Release() { if (life_) --life_->refs; }
};

template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* o) { SetObject(o); }
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& o) {
    if (U* p = o.Peek()) Assign(static_cast<T*>(p), p->Life());
  }

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* Peek() const { return static_cast<T*>(PeekObject()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return GetObject() != nullptr; }
  bool operator==(const Ref& o) const { return GetObject() == o.GetObject(); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  bool Accepts(const Object* o) const override { return CachedCast<const T>(o) != nullptr; }
};

template <class T>
bool IsAlive(const T* o) { return o && o->IsAlive(); }

}  // namespace engine
