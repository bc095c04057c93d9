// The record on Windows: hidden, as office programs hide their lock files, and named by
// a file:///C:/ URL of the working area.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"
#include "store/holder_record.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

TEST(HolderRecordWin32, RecordIsHiddenAndNamesTheAreaByADriveUrl) {
  TempFolder temp;
  CurrentDirectoryGuard cwd(temp.path());
  const std::string file = temp.File("plan.txt");
  WriteFile(file, "content");
  ASSERT_TRUE(WriteHolderRecord(file, ThisDesk({2027, 1, 5, 9, 30, 0})));

  const DWORD attributes = GetFileAttributesW(platform::win32::Widen(HolderRecordPath(file)).c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  const Hold hold = ReadHold(file);
  EXPECT_EQ(hold.record.url.rfind("file:///", 0), 0u) << hold.record.url;
  EXPECT_EQ(hold.record.url[9], ':') << hold.record.url;
  EXPECT_TRUE(IsThisDesksRecord(hold));
  EXPECT_TRUE(RemoveOwnHolderRecord(file));
}

}  // namespace
}  // namespace ruduvive::testing
