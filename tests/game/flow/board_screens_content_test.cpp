// The merge board, chapter map, barracks and training screens and their pictures are written by
// tools/content/board_screens.py; the checked-in files must be what it writes today.
#include <gtest/gtest.h>

#include "content_generator_check.h"

namespace {

TEST(BoardScreensContent, CheckedInFilesMatchAFreshRun) {
  const int compared = flow_test::CompareGeneratedContent("tools/content/board_screens.py");
  if (compared < 0) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(compared, 4 + 9 * 3 + 3) << "four screens, nine heads (template, player and enemy picture), three icons";
}

}  // namespace
