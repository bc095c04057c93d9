// Appending to a file in place: the bytes follow the old content, and a failed write or
// flush leaves just the old content; a missing file or a folder is never written.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_system.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(AppendFileTest, AddsTheBytesAfterTheOldContent) {
  TempFolder temp;
  const std::string file = temp.File("list.txt");
  WriteFile(file, "first\n");

  platform::OsStatus first = platform::AppendToFile(file, "second\n");
  platform::OsStatus second = platform::AppendToFile(file, "third\n");

  EXPECT_TRUE(first) << first.Describe();
  EXPECT_TRUE(second) << second.Describe();
  EXPECT_EQ(ReadFile(file), "first\nsecond\nthird\n");
}

TEST(AppendFileTest, NeitherCreatesAFileNorWritesIntoAFolder) {
  TempFolder temp;
  const std::string missing = temp.File("missing.txt");
  const std::string folder = temp.File("folder");
  ASSERT_TRUE(platform::CreateFolder(folder));

  EXPECT_TRUE(platform::FailedAtOpen(platform::AppendToFile(missing, "row\n")));
  EXPECT_TRUE(platform::FailedAtOpen(platform::AppendToFile(folder, "row\n")));
  EXPECT_FALSE(Exists(missing));
}

struct AppendFault {
  const char* name;
  const char* call;
  int error;
};

void PrintTo(const AppendFault& c, std::ostream* out) { *out << c.name; }

class AppendFaultTest : public ::testing::TestWithParam<AppendFault> {};

// A flush that fails comes after the bytes were written: they are cut off again.
TEST_P(AppendFaultTest, LeavesTheOldContentAlone) {
  TempFolder temp;
  const std::string file = temp.File("list.txt");
  WriteFile(file, "first\n");

  FailCall fault(GetParam().call, 1, GetParam().error, "list.txt");
  platform::OsStatus status = platform::AppendToFile(file, "second\n");

  EXPECT_EQ(status.error, GetParam().error) << status.Describe();
  EXPECT_EQ(status.path, file);
  EXPECT_EQ(ReadFile(file), "first\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AppendFaultTest,
    ::testing::Values(AppendFault{"FullDisk", Calls().write, Calls().diskFull},
                      AppendFault{"FailedFlush", Calls().flush, Calls().ioError}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
