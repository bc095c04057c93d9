/*
 * Checks ProbeRename on real files in a temporary folder: a free file must come back under its own
 * name unchanged, while a taken probe name or a missing file must give kInUse with nothing created
 * or overwritten.
 */
#include "platform/rename_probe.h"

#include <gtest/gtest.h>

#include "platform/file_fixtures.h"
#include "platform/file_status.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using platform::ProbeResult;

class ProbeTest : public ::testing::Test {
 protected:
  // Must stay the first member: file and probe are initialised from it, in order of declaration.
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
};

TEST_F(ProbeTest, FreeFileComesBackWithContentAndTimesUnchanged) {
  WriteFile(file, "content");
  AgeFile(file);
  auto before = platform::ReadFileStatus(file);

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kFree);

  EXPECT_EQ(ReadFile(file), "content");
  // A second reading, to show that the trip to the probe name and back left the time and
  // attributes alone.
  auto after = platform::ReadFileStatus(file);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->modified, before->modified);
  EXPECT_EQ(after->attributes, before->attributes);
  EXPECT_FALSE(Exists(probe));
}

TEST_F(ProbeTest, ExistingProbeFileIsNeverReplaced) {
  WriteFile(file, "content");
  WriteFile(probe, "somebody else's file");

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);

  EXPECT_EQ(ReadFile(file), "content");
  EXPECT_EQ(ReadFile(probe), "somebody else's file");
}

TEST_F(ProbeTest, MissingFileIsInUse) {
  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);
  EXPECT_FALSE(Exists(file));
  EXPECT_FALSE(Exists(probe));
}

}  // namespace
}  // namespace ruduvive::testing
