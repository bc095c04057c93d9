// Every call of a copy failing in turn: the copy fails with that call's error, and a
// failure before the destination is opened leaves the destination as it was.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/file_copy.h"
#include "platform/file_fixtures.h"
#include "support/fail_call.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace ruduvive::testing {
namespace {

struct CopyFaultCase {
  const char* name;
  // Faults that only steer the copy onto the path under test come first; the last one
  // is the failure whose error the copy must report.
  std::vector<CallFault> faults;  // `on`: "source.txt" or "copy.txt"
  bool destinationUntouched;
};

void PrintTo(const CopyFaultCase& c, std::ostream* out) { *out << c.name; }

class CopyFaultTest : public ::testing::TestWithParam<CopyFaultCase> {};

TEST_P(CopyFaultTest, FailsWithTheCallsError) {
  TempFolder temp;
  std::string source = temp.File("source.txt");
  std::string copy = temp.File("copy.txt");
  WriteFile(source, "new content");
  WriteFile(copy, "old");

  FailCalls faults(GetParam().faults);
  platform::OsStatus status = platform::CopyFileWithStatus(source, copy);

  EXPECT_EQ(status.error, GetParam().faults.back().error) << status.Describe();
  EXPECT_EQ(status.path, copy);
  if (GetParam().destinationUntouched) {
    EXPECT_EQ(ReadFile(copy), "old");
  }
  EXPECT_EQ(ReadFile(source), "new content");
}

#ifdef _WIN32
// The copy is made under a temporary (".kuvcopy...") and moved onto the destination: no
// failure touches the destination.
INSTANTIATE_TEST_SUITE_P(
    Calls, CopyFaultTest,
    ::testing::Values(
        CopyFaultCase{
            "SourceStatus", {{"GetFileAttributesExW", 1, "source.txt", ERROR_GEN_FAILURE}}, true},
        CopyFaultCase{"Content", {{"CopyFileExW", 1, "source.txt", ERROR_DISK_FULL}}, true},
        CopyFaultCase{
            "Attributes", {{"SetFileAttributesW", 1, "kuvcopy", ERROR_ACCESS_DENIED}}, true},
        // The first open and close of the temporary are those of its read-back.
        CopyFaultCase{
            "ReadBack", {{"CreateFileW", 1, "kuvcopy", ERROR_SHARING_VIOLATION}}, true},
        CopyFaultCase{
            "OpenForTimes", {{"CreateFileW", 2, "kuvcopy", ERROR_SHARING_VIOLATION}}, true},
        CopyFaultCase{"Times", {{"SetFileTime", 1, "kuvcopy", ERROR_GEN_FAILURE}}, true},
        CopyFaultCase{
            "CloseAfterTimes", {{"CloseHandle", 2, "kuvcopy", ERROR_GEN_FAILURE}}, true},
        CopyFaultCase{"Move", {{"MoveFileExW", 1, "kuvcopy", ERROR_GEN_FAILURE}}, true}),
    [](const auto& info) { return std::string(info.param.name); });
#else
// The copy is written under a temporary (".kuvcopy...") and renamed onto the
// destination: no failure touches the destination.
INSTANTIATE_TEST_SUITE_P(
    Calls, CopyFaultTest,
    ::testing::Values(CopyFaultCase{"SourceStatus", {{"stat", 1, "source.txt", EIO}}, true},
                      CopyFaultCase{"OpenSource", {{"open", 1, "source.txt", EACCES}}, true},
                      CopyFaultCase{
                          "StatusOfTheOpenSource", {{"fstat", 1, "source.txt", EIO}}, true},
                      CopyFaultCase{"DestinationStatus", {{"lstat", 1, "copy.txt", EACCES}}, true},
                      CopyFaultCase{"CreateTemporary", {{"open", 1, "kuvcopy", ENOSPC}}, true},
                      CopyFaultCase{"KernelCopy",
                                    {{"ioctl", 1, "kuvcopy", EOPNOTSUPP},
                                     {"copy_file_range", 1, "source.txt", EIO}},
                                    true},
                      CopyFaultCase{"ReadAfterKernelCopyRefused",
                                    {{"ioctl", 1, "kuvcopy", EOPNOTSUPP},
                                     {"copy_file_range", 1, "source.txt", EXDEV},
                                     {"read", 1, "source.txt", EIO}},
                                    true},
                      CopyFaultCase{"WriteAfterKernelCopyRefused",
                                    {{"ioctl", 1, "kuvcopy", EOPNOTSUPP},
                                     {"copy_file_range", 1, "source.txt", EXDEV},
                                     {"write", 1, "kuvcopy", ENOSPC}},
                                    true},
                      CopyFaultCase{"FileSizeLimit",
                                    {{"ioctl", 1, "kuvcopy", EOPNOTSUPP},
                                     {"copy_file_range", 1, "source.txt", EFBIG}},
                                    true},
                      CopyFaultCase{"Times", {{"futimens", 1, "kuvcopy", EPERM}}, true},
                      CopyFaultCase{"Mode", {{"fchmod", 1, "kuvcopy", EPERM}}, true},
                      CopyFaultCase{"Close", {{"close", 1, "kuvcopy", EIO}}, true},
                      CopyFaultCase{"Rename", {{"rename", 1, "kuvcopy", EIO}}, true}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace ruduvive::testing
