#pragma once
// Each component lists its template fields once, in VisitFields; the same list serves
// template loading, copying references on instantiate, and debugging.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

// A list of weak handles seen through one interface, whatever its element type.
class RefList {
 public:
  virtual ~RefList() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual RefBase& At(size_t i) = 0;
};

template <class T>
class RefVectorList final : public RefList {
 public:
  explicit RefVectorList(std::vector<Ref<T>>& v) : v_(v) {}
  size_t Size() const override { return v_.size(); }
  void Resize(size_t n) override { v_.resize(n); }
  RefBase& At(size_t i) override { return v_[i]; }

 private:
  std::vector<Ref<T>>& v_;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char*, int&) {}
  virtual void Field(const char*, float&) {}
  virtual void Field(const char*, bool&) {}
  virtual void Field(const char*, std::string&) {}
  virtual void Field(const char*, Vector2&) {}
  virtual void Field(const char*, Vector3&) {}
  virtual void Field(const char*, Color&) {}
  virtual void Field(const char*, std::vector<int>&) {}
  virtual void Field(const char*, std::vector<float>&) {}
  virtual void Field(const char*, std::vector<std::string>&) {}
  virtual void Field(const char*, std::vector<Vector3>&) {}
  virtual void Field(const char*, RefBase&) {}
  virtual void Field(const char*, RefList&) {}

  template <class T>
  void Field(const char* name, std::vector<Ref<T>>& list) {
    RefVectorList<T> adapter(list);
    Field(name, static_cast<RefList&>(adapter));
  }
  template <class T>
  void Field(const char* name, Ref<T>& ref) {
    Field(name, static_cast<RefBase&>(ref));
  }
  // Enums are stored as their integer values.
  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int v = static_cast<int>(value);
    Field(name, v);
    value = static_cast<E>(v);
  }
};

}  // namespace engine
