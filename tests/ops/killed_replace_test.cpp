// What a return killed inside its replace leaves beside the shared file (the states that
// Windows' ReplaceFileW passes through, made here by hand so that they hold on every
// platform): the next start puts the right version back under the file's name and says
// so, and the next return goes through. The kills themselves are in win32/.

#include <filesystem>
#include <string>
#include <vector>

#include "ops/command_faults.h"
#include "ops/texts/killed_replace_texts.h"
#include "platform/path_text.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

// Where the old shared version lies when the next start runs. In the last state it is gone, and an
// unrelated file holds the backup name.
enum class Old { kUnderBackupName, kUnderSystemName, kStrangerUnderBackupName };
// How far the returned copy got: a temporary with all its bytes, one cut short, one with a host
// part in its name, no copy at all, or already under the source's name.
enum class Returned { kWhole, kPartial, kUnderHostName, kNone, kInPlace };

struct KilledState {
  const char* name;
  Old old;
  Returned returned;
  const char* expected;  // under the source's name after the start; nullptr: nothing
  // Whether the source must be read-only after the start; not looked at when expected is nullptr.
  bool markedAfter;
};

void PrintTo(const KilledState& c, std::ostream* out) { *out << c.name; }

class KilledReplaceTest : public CommandFaultTest, public ::testing::WithParamInterface<KilledState> {
 protected:
  // The pattern is a plain file name; it can be appended directly because ShareFolder() ends with
  // a separator.
  std::string Temporary(const char* pattern) { return ShareFolder() + pattern; }
};

// Builds the state in two steps, first moving the old version away, then placing the returned
// copy. A start follows, then the files and the exact list of boxes are checked, and last a normal
// return runs over the mended state.
TEST_P(KilledReplaceTest, TheNextStartPutsTheRightVersionBackAndSaysSo) {
  const KilledState& c = GetParam();
  TakeInEdited("plan.txt");
  const std::string source = Shared("plan.txt");
  const std::string backup = platform::ReplacedBackupFor(source);
  const std::string systemName = Shared("plan.txt~RF1a2b.TMP");
  switch (c.old) {
    // A rename keeps the read-only mark, so an old version that is put back still carries it.
    case Old::kUnderBackupName: fs::rename(PathOf(source), PathOf(backup)); break;
    case Old::kUnderSystemName: fs::rename(PathOf(source), PathOf(systemName)); break;
    case Old::kStrangerUnderBackupName:
      platform::SetWritable(source);
      fs::remove(PathOf(source));
      WriteFile(backup, "somebody else's");
      break;
  }
  std::string temporary;
  switch (c.returned) {
    case Returned::kWhole: temporary = Temporary(".kuvcopy4242-1.tmp"); break;
    case Returned::kPartial: temporary = Temporary(".kuvcopy4242-1.tmp"); break;
    case Returned::kUnderHostName: temporary = Temporary(".kuvcopydesk7-4242-1.tmp"); break;
    case Returned::kNone: break;
    // The switch above has already moved the old file away, so this creates a new, writable one;
    // hence markedAfter is false for this state.
    case Returned::kInPlace: WriteFile(source, "new"); break;
  }
  // The partial copy has two bytes against the three of "new", so its size alone tells it apart.
  if (!temporary.empty()) WriteFile(temporary, c.returned == Returned::kPartial ? "ne" : "new");
  // Another temporary of the same size, not the work copy's bytes, is never taken.
  WriteFile(Temporary(".kuvcopy4242-2.tmp"), "odd");
  // A second dialog over the same list and boxes stands in for the program started again.
  CFilerDlg next(list, boxes, shell);

  ASSERT_EQ(next.Start(), StartOutcome::kStarted);

  if (c.expected == nullptr) {
    EXPECT_FALSE(Exists(source));
  } else {
    EXPECT_EQ(ReadFile(source), c.expected);
    EXPECT_EQ(platform::IsWritable(source), !c.markedAfter);
  }
  EXPECT_EQ(ReadFile(Temporary(".kuvcopy4242-2.tmp")), "odd");
  // The old version under the system's name stays where it is, and no box mentions it.
  if (c.old == Old::kUnderSystemName) {
    EXPECT_EQ(ReadFile(systemName), "old");
  }
  // Order matters, as the whole list is compared: BetweenTheTwoRenames expects the returned
  // version's notice first, then the one about the removed old version.
  std::vector<RecordedBox> told;
  const bool returnedPutBack = c.returned == Returned::kWhole || c.returned == Returned::kUnderHostName;
  if (returnedPutBack) {
    told.push_back({"notice", texts::ReturnedVersionPutBack("plan.txt", temporary)});
    EXPECT_FALSE(Exists(temporary));
  } else if (!temporary.empty()) {
    EXPECT_TRUE(Exists(temporary)) << "a copy that is not the work copy's was removed";
  }
  // The old version goes back only when no complete new one exists; otherwise it is deleted.
  // Either way the backup name is free afterwards.
  if (c.old == Old::kUnderBackupName) {
    told.push_back({"notice", c.returned == Returned::kPartial || c.returned == Returned::kNone
                                  ? texts::OldVersionPutBack("plan.txt", backup)
                                  : texts::OldVersionRemoved("plan.txt", backup)});
    EXPECT_FALSE(Exists(backup));
  }
  if (c.old == Old::kStrangerUnderBackupName) {
    told.push_back({"notice", texts::ReplaceLeftoverLeftAlone("plan.txt", backup)});
    EXPECT_EQ(ReadFile(backup), "somebody else's");
  }
  EXPECT_EQ(boxes.boxes, told);
  ASSERT_EQ(SavedRows().size(), 1u) << "a mend never drops the row";
  // With no file under the source's name, the follow-up return is not tried.
  if (c.expected == nullptr) return;

  boxes.boxes.clear();
  boxes.QueueAnswers({true, true, true});
  SelectRow("plan.txt");
  EXPECT_EQ(next.ReturnFile(), CommandOutcome::kDone);
  // Holds also where the start put "old" back: the work copy outlived the kill, so this return
  // delivers it.
  EXPECT_EQ(ReadFile(source), "new");
  EXPECT_FALSE(Exists(backup));
  EXPECT_TRUE(SavedRows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, KilledReplaceTest,
    ::testing::Values(
        KilledState{"BetweenTheTwoRenames", Old::kUnderBackupName, Returned::kWhole, "new", true},
        KilledState{"ReturnedCopyNotWhole", Old::kUnderBackupName, Returned::kPartial, "old", true},
        KilledState{"ReturnedCopyUnderAHostName", Old::kUnderBackupName, Returned::kUnderHostName,
                    "new", true},
        KilledState{"OldVersionAloneLeft", Old::kUnderBackupName, Returned::kNone, "old", true},
        KilledState{"OldVersionUnderTheSystemsName", Old::kUnderSystemName, Returned::kWhole,
                    "new", true},
        KilledState{"AfterTheReplaceBeforeTheBackupWent", Old::kUnderBackupName,
                    Returned::kInPlace, "new", false},
        KilledState{"AnotherFileUnderTheBackupName", Old::kStrangerUnderBackupName,
                    Returned::kNone, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
