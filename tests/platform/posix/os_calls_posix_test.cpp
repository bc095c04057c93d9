// Entries of the call table replaced by a test's own function, for what no error code
// can say: a write that takes nothing.

#include <gtest/gtest.h>

#include "platform/file_copy.h"
#include "platform/file_system.h"
#include "platform/posix/os_calls.h"
#include "support/fail_call.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

ssize_t WriteNothing(int, const void*, size_t) { return 0; }

// Looping on such a write would hang the desk for ever; it is a full disk.
TEST(WriteWithoutProgressTest, IsAFullDiskForEveryWriter) {
  TempFolder temp;
  std::string source = temp.File("source.txt");
  WriteFile(source, "content");
  ReplaceCall nothing(platform::posix::Os().write, &WriteNothing);
  FailCall noKernelCopy("copy_file_range", 1, EXDEV);  // the copy goes through write()
  FailCall noReflink("ioctl", 1, EOPNOTSUPP);

  platform::OsStatus inPlace = platform::WriteFileInPlace(temp.File("a.txt"), "bytes");
  EXPECT_EQ(inPlace.error, ENOSPC) << inPlace.Describe();
  platform::OsStatus replaced = platform::ReplaceFileContent(temp.File("b.txt"), "bytes");
  EXPECT_EQ(replaced.error, ENOSPC) << replaced.Describe();
  platform::OsStatus copied = platform::CopyFileWithStatus(source, temp.File("c.txt"));
  EXPECT_EQ(copied.error, ENOSPC) << copied.Describe();
}

}  // namespace
}  // namespace ruduvive::testing
