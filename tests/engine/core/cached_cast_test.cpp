#include <gtest/gtest.h>

#include <vector>

#include "engine/core/cached_cast.h"

using engine::CachedCast;

namespace {

struct Root {
  virtual ~Root() = default;
};
struct Handler {
  virtual ~Handler() = default;
  int handled = 0;
};
struct Plain : Root {};
struct Derived : Root {};
struct Deeper : Derived {};
// The Handler part lies before the Root part: the cast moves the pointer backwards.
struct Mixed : Handler, Derived {};
struct MixedAgain final : Mixed {};

// Every answer, asked many times and in mixed order, is the language's own cast's, for hits,
// misses, cross casts between unrelated bases and pointer adjustments either way.
TEST(CachedCast, AgreesWithDynamicCastForEveryClassAndRepeat) {
  Plain plain;
  Derived derived;
  Deeper deeper;
  Mixed mixed;
  MixedAgain again;
  const std::vector<Root*> objects{&plain, &derived, &deeper, &mixed, &again, &derived, &mixed};
  for (int round = 0; round < 3; ++round)
    for (Root* o : objects) {
      EXPECT_EQ(CachedCast<Derived>(o), dynamic_cast<Derived*>(o));
      EXPECT_EQ(CachedCast<Deeper>(o), dynamic_cast<Deeper*>(o));
      EXPECT_EQ(CachedCast<Handler>(o), dynamic_cast<Handler*>(o));
      EXPECT_EQ(CachedCast<Mixed>(o), dynamic_cast<Mixed*>(o));
      const Root* c = o;
      EXPECT_EQ(CachedCast<const Handler>(c), dynamic_cast<const Handler*>(c));
    }
  ASSERT_NE(CachedCast<Handler>(static_cast<Root*>(&again)), nullptr);
  CachedCast<Handler>(static_cast<Root*>(&again))->handled = 7;
  EXPECT_EQ(again.handled, 7);
  EXPECT_EQ(CachedCast<Derived>(static_cast<Root*>(nullptr)), nullptr);
}

}  // namespace
