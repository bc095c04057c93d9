#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// In a folder that forbids creating the temporary, only a caller that allows it has the
// file rewritten in place; any other keeps the old content whole and hears that the save
// could not start.
struct FolderRefusalCase {
  const char* name;
  platform::InPlace inPlace;
  bool saved;
};

void PrintTo(const FolderRefusalCase& c, std::ostream* out) { *out << c.name; }

class FolderRefusesTemporaryTest : public ::testing::TestWithParam<FolderRefusalCase> {};

TEST_P(FolderRefusesTemporaryTest, RewritesInPlaceOnlyWhereTheCallerAllowsIt) {
  const FolderRefusalCase& c = GetParam();
  TempFolder temp;
  const std::string file = temp.File("list.txt");
  const std::string temporary = platform::TemporaryFor(file);
  WriteFile(file, "old content");
  FailCall refused(Calls().create, 1, Calls().accessDenied, temporary);

  platform::OsStatus status = platform::ReplaceFileContent(file, "new", c.inPlace);

  EXPECT_TRUE(refused.Fired());
  EXPECT_EQ(status.ok(), c.saved) << status.Describe();
  EXPECT_EQ(platform::FailedAtOpen(status), !c.saved) << status.Describe();
  EXPECT_EQ(ReadFile(file), c.saved ? "new" : "old content");
  EXPECT_FALSE(Exists(temporary));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FolderRefusesTemporaryTest,
    ::testing::Values(FolderRefusalCase{"Never", platform::InPlace::kNever, false},
                      FolderRefusalCase{"WhenFolderRefusesTemporary",
                                        platform::InPlace::kWhenFolderRefusesTemporary, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
