// Each OS call of a copy failing in turn, found by recording a copy that succeeds: the
// destination then holds its old content or the new one, whole, never a mix or a
// partial file, keeps its read-only mark unless the copy went through, and no temporary
// is left in its folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/file_copy.h"
#include "platform/file_fixtures.h"
#include "platform/file_mode.h"
#include "platform/path_text.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using platform::OsStatus;
using platform::seam::RecordedCall;

struct CopyKind {
  const char* name;
  std::function<OsStatus(const std::string&, const std::string&)> copy;
  bool destinationMarked;  // the destination carries the read-only mark beforehand
};

void PrintTo(const CopyKind& kind, std::ostream* out) { *out << kind.name; }

class EveryCallFailsTest : public ::testing::TestWithParam<CopyKind> {
 protected:
  void SetUp() override {
    source = temp.File("source.txt");
    destination = temp.File("copy.txt");
  }

  // A fresh destination "old" (marked where the kind says) and source "new content".
  void Prepare() {
    WriteFile(source, std::string(3000, 'n'));
    WriteFile(destination, "old");
    if (GetParam().destinationMarked) RemoveWriteBits(destination);
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder temp;
  std::string source, destination;
};

// The place of `calls[i]` among the calls of its name on its subject, counted from 1, as
// a trap counts them.
int NthOfItsKind(const std::vector<RecordedCall>& calls, std::size_t i) {
  int nth = 0;
  for (std::size_t j = 0; j <= i; ++j) {
    if (calls[j].call == calls[i].call &&
        calls[j].subject.find(calls[i].subject) != std::string::npos) {
      ++nth;
    }
  }
  return nth;
}

TEST_P(EveryCallFailsTest, LeavesTheOldOrTheNewFileWhole) {
  Prepare();
  std::vector<RecordedCall> calls;
  {
    RecordCalls recording;
    ASSERT_TRUE(GetParam().copy(source, destination));
    calls = recording.Sequence();
  }
  const std::vector<std::string> namesAfterCopy = Names();
  ASSERT_GT(calls.size(), 5u);

  int failures = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    Prepare();
    SCOPED_TRACE(calls[i].call + " on " + calls[i].subject);
    OsStatus status = OsStatus::Ok();
    {
      FailCall fault(calls[i].call.c_str(), NthOfItsKind(calls, i), Calls().ioError,
                     calls[i].subject);
      status = GetParam().copy(source, destination);
      ASSERT_TRUE(fault.Fired());
    }
    std::string content = ReadFile(destination);
    if (status) {
      EXPECT_EQ(content, std::string(3000, 'n'));
    } else {
      ++failures;
      EXPECT_EQ(content, "old");
      EXPECT_EQ(platform::IsWritable(destination), !GetParam().destinationMarked);
      EXPECT_EQ(status.path, destination);
    }
    // Where the removal of the old version failed after the copy took its place, the
    // old version stays under the backup name, whole: a known leftover, not a temporary.
    const std::string backup = platform::ReplacedBackupFor(destination);
    if (status && Exists(backup)) {
      EXPECT_EQ(calls[i].call, "DeleteFileW");
      EXPECT_EQ(ReadFile(backup), "old");
      std::filesystem::remove(PathOf(backup));
    }
    EXPECT_EQ(Names(), namesAfterCopy);  // no temporary left beside it
  }
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, EveryCallFailsTest,
    ::testing::Values(CopyKind{"CopyWithStatus",
                               [](const std::string& from, const std::string& to) {
                                 return platform::CopyFileWithStatus(from, to);
                               },
                               false},
                      CopyKind{"ReplaceFromCopy",
                               [](const std::string& from, const std::string& to) {
                                 return platform::ReplaceFileFromCopy(from, to);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
