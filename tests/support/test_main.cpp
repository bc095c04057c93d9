// The main of the GoogleTest programs: the tests read the desk's Japanese texts.
#include <gtest/gtest.h>

#include "support/test_language.h"

int main(int argc, char** argv) {
  ruduvive::testing::SpeakJapanese();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
