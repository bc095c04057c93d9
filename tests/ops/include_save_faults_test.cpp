// Saving the include list while one call of the save fails: the user is told what the
// file on disk now holds, the list in memory is kept, and no temporary is left behind.

#include <ostream>
#include <vector>

#include "ops/ops_fixture.h"
#include "ops/texts/include_file_texts.h"
#include "platform/file_system.h"
#include "support/fail_call.h"

namespace ruduvive::testing {
namespace {

using ::testing::HasSubstr;

const char kTemporary[] = ".include.txt.tmp";

enum class Outcome { kSaved, kKeptAsBefore, kMayBeIncomplete, kFatal };

struct SaveFaultCase {
  const char* name;
  std::vector<CallFault> faults;
  Outcome outcome;
  const char* reportedCall;  // in the error box
  bool staleTemporary = false;
};

void PrintTo(const SaveFaultCase& c, std::ostream* out) { *out << c.name; }

class SaveFaultTest : public OpsTest, public ::testing::WithParamInterface<SaveFaultCase> {
 protected:
  // The include file lists one row; the list in memory has a second one.
  void SetUp() override {
    LoadRows({{"old.txt", ShareFolder(), "2024/01/02 03:04"}});
    rows.Append({"new.txt", ShareFolder(), "2024/01/02 03:05"});
    if (GetParam().staleTemporary) WriteFile(kTemporary, "torn");
    for (const CallFault& fault : GetParam().faults) faults_.Add(fault);
  }

  std::size_t SavedRowCount(Outcome outcome) {
    switch (outcome) {
      case Outcome::kSaved: return 2;
      case Outcome::kMayBeIncomplete: return 0;  // emptied, nothing written
      default: return 1;
    }
  }

  FailCalls faults_;
};

TEST_P(SaveFaultTest, TellsWhatTheFileHolds) {
  const SaveFaultCase& c = GetParam();
  if (c.outcome == Outcome::kFatal) {
    EXPECT_FATAL_STOP(list.SaveIncludeList(),
                      HasSubstr("fatal\n" + std::string(texts::kIncludeFileCannotOpen)));
    if (DeathTestSharesFiles()) {
      EXPECT_EQ(SavedRows().size(), 1u);
    }
    return;
  }

  bool saved = list.SaveIncludeList();

  EXPECT_EQ(saved, c.outcome == Outcome::kSaved);
  EXPECT_EQ(rows.Count(), 2);
  EXPECT_EQ(SavedRows().size(), SavedRowCount(c.outcome));
  EXPECT_FALSE(Exists(kTemporary));
  if (c.outcome == Outcome::kSaved) {
    EXPECT_TRUE(boxes.boxes.empty());
    return;
  }
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].kind, "error");
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr(std::string(texts::kIncludeFileNotWritten)));
  EXPECT_THAT(boxes.boxes[0].text, HasSubstr(c.reportedCall));
  EXPECT_THAT(boxes.boxes[0].text,
              HasSubstr(std::string(c.outcome == Outcome::kMayBeIncomplete
                                        ? texts::kIncludeFileMayBeIncomplete
                                        : texts::kIncludeFileKeptAsBefore)));
}

std::vector<SaveFaultCase> SaveFaultCases() {
  const PlatformCalls& os = Calls();
  std::vector<SaveFaultCase> cases = {
      {"NoRoomForTheTemporary",
       {{os.create, 1, kTemporary, os.diskFull}},
       Outcome::kKeptAsBefore,
       platform::kCreateTemporaryCall},
      {"FolderRefusesTheTemporary",
       {{os.create, 1, kTemporary, os.accessDenied}},
       Outcome::kSaved,
       ""},
      {"FolderRefusesTheTemporaryAndTheRewriteFails",
       {{os.create, 1, kTemporary, os.accessDenied}, {os.write, 1, "include.txt", os.diskFull}},
       Outcome::kMayBeIncomplete,
       platform::kRewriteInPlaceCall},
      {"TemporaryCannotBeCreated", {{os.create, 1, kTemporary, os.ioError}}, Outcome::kFatal, ""},
      {"StaleTemporaryCannotBeRemoved",
       {{os.remove, 1, kTemporary, os.accessDenied}},
       Outcome::kFatal,
       "",
       true},
      {"DiskFullWritingTheTemporary",
       {{os.write, 1, kTemporary, os.diskFull}},
       Outcome::kKeptAsBefore,
       os.write},
      {"KeepingTheBitsFails",
       {{os.keepBits, 1, kTemporary, os.ioError}},
       Outcome::kKeptAsBefore,
       os.keepBits},
      {"FlushOfTheTemporaryFails",
       {{os.flush, 1, kTemporary, os.ioError}},
       Outcome::kKeptAsBefore,
       os.flush},
      {"CloseOfTheTemporaryFails",
       {{os.close, 1, kTemporary, os.ioError}},
       Outcome::kKeptAsBefore,
       os.close},
      {"RenameOverTheFileFails",
       {{os.replace, 1, kTemporary, os.accessDenied}},
       Outcome::kKeptAsBefore,
       os.replace},
  };
#ifndef _WIN32
  // The folder's flush comes after the rename: the new list is in place already.
  cases.push_back({"FolderFlushFails", {{os.flush, 2, "", os.ioError}}, Outcome::kSaved, ""});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, SaveFaultTest, ::testing::ValuesIn(SaveFaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A return whose save failed leaves a row on disk that memory no longer has. A front end
// that ends then saves once more; when that fails too, it says what the file still holds.
class EndAfterFailedSaveTest : public OpsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndAfterFailedSaveTest, SavesAgainOrTellsWhatTheFileHolds) {
  const bool diskStaysFull = GetParam();
  TakeInAndSelect("kept.txt", "1");  // an empty list would write nothing
  TakeInAndSelect("r.txt", "1");
  ShiftModified(WorkCopy("r.txt"), std::chrono::seconds(5));
  {
    FailCall full(Calls().write, 0, Calls().diskFull, kTemporary);
    ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(list.HasUnsavedChanges());
    if (diskStaysFull) list.SaveBeforeEnd();
  }
  if (!diskStaysFull) list.SaveBeforeEnd();

  if (diskStaysFull) {
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].kind, "error");
    EXPECT_THAT(boxes.boxes[1].text, HasSubstr(std::string(texts::kIncludeFileRowsLeftAtEnd)));
    EXPECT_EQ(SavedRows().size(), 2u);
  } else {
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(SavedRows().size(), 1u);
    EXPECT_FALSE(list.HasUnsavedChanges());
  }
}

INSTANTIATE_TEST_SUITE_P(Disk, EndAfterFailedSaveTest, ::testing::Values(true, false),
                         [](const auto& info) {
                           return std::string(info.param ? "StaysFull" : "HasRoomAgain");
                         });

}  // namespace
}  // namespace ruduvive::testing
