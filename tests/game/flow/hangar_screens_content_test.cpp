// The hangar, shop, reborn and offer screens are written by tools/content/hangar_screens.py; the
// checked-in files must be what it writes today.
#include "content_generator_check.h"

namespace {

TEST(HangarScreensContent, CheckedInFilesMatchAFreshRun) {
  const int compared = flow_test::CompareGeneratedContent("tools/content/hangar_screens.py");
  if (compared < 0) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(compared, 5) << "hangar, shop, reborn, offers and offer pop-ups";
}

}  // namespace
