// The holder record beside a taken file: made before the mark, gone with it, read in the
// refusals, and put right at the start after a kill. Breaking another desk's stale hold.

#include <string>
#include <vector>

#include "ops/break_hold.h"
#include "ops/file_holds.h"
#include "ops/ops_fixture.h"
#include "platform/file_primitives.h"
#include "store/file_tool.h"
#include "store/holder_record.h"
#include "store/row_memory.h"
#include "support/fail_call.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/holder_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

namespace holder = texts::holder;

#ifdef _WIN32
constexpr char kMarkCall[] = "SetFileAttributesW";
#else
constexpr char kMarkCall[] = "chmod";
#endif

// A colleague's desk, as its record names it.
const HolderRecord kColleague{"Hanako Sato", "hanako", "laptop-7", "05.01.2027 09:30",
                              "file:///home/hanako/desk/"};

class HolderRecordsTest : public OpsTest {
 protected:
  std::string Record(const std::string& name) { return HolderRecordPath(Shared(name)); }
  bool OwnRecordBeside(const std::string& name) {
    return IsThisDesksRecord(ReadHold(Shared(name)));
  }
  void LeaveColleaguesRecord(const std::string& name) {
    WriteFile(Record(name), FormatHolderRecord(kColleague));
  }
  std::string ColleagueLines() {
    Hold hold;
    hold.kind = Hold::Kind::kDesk;
    hold.record = kColleague;
    return HolderLines(hold);
  }
};

TEST_F(HolderRecordsTest, TakeInLeavesThisDesksRecordThatReturnRemoves) {
  TakeInAndSelect("plan.txt", "old");
  ASSERT_TRUE(Exists(Record("plan.txt")));
  const Hold hold = ReadHold(Shared("plan.txt"));
  EXPECT_EQ(hold.kind, Hold::Kind::kDesk);
  EXPECT_TRUE(IsThisDesksRecord(hold));
  EXPECT_EQ(hold.record.url, FolderUrl(platform::CurrentDirectory()));
  EXPECT_TRUE(ParseRecordTime(hold.record.since));

  WriteFile(WorkCopy("plan.txt"), "new");
  ShiftModified(WorkCopy("plan.txt"), std::chrono::seconds(5));
  boxes.QueueAnswers({true, true, true});
  ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);  // its own record held nothing off
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "new");
  EXPECT_EQ(SharedNames(), std::vector<std::string>{"plan.txt"});
}

TEST_F(HolderRecordsTest, DiscardRemovesTheRecordWithTheMark) {
  TakeInAndSelect("plan.txt", "old");
  boxes.QueueAnswers({true});
  ASSERT_EQ(dlg.DiscardFile(), CommandOutcome::kDone);
  EXPECT_TRUE(platform::IsWritable(Shared("plan.txt")));
  EXPECT_EQ(SharedNames(), std::vector<std::string>{"plan.txt"});
}

// A record that is not this desk's own is never removed by a return or a discard: it
// holds the file off, and the refusal names the holder. A row whose file another desk
// took in since (this desk's take-in was killed before its record) returns nothing over
// that desk's file, and its discard leaves that desk's mark.
TEST_F(HolderRecordsTest, AnotherDesksRecordHoldsOffAndIsNamed) {
  TakeInAndSelect("plan.txt", "old");
  WriteFile(WorkCopy("plan.txt"), "ours");
  ShiftModified(WorkCopy("plan.txt"), std::chrono::seconds(5));
  LeaveColleaguesRecord("plan.txt");
  boxes.QueueAnswers({true, true, true});
  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"error", holder::WithDeskHolder(texts::return_file::SourceInUse("plan.txt"),
                                                         ColleagueLines())}));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");

  boxes.boxes.clear();
  boxes.QueueAnswers({true});
  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kDone);
  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"notice", texts::discard_file::MarkKeptForOtherDesk("plan.txt",
                                                                              ColleagueLines())}));
  EXPECT_FALSE(platform::IsWritable(Shared("plan.txt"))) << "the colleague's mark was lifted";
  EXPECT_EQ(ReadFile(Record("plan.txt")), FormatHolderRecord(kColleague));
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_EQ(ReadFile(Shared("plan.txt")), "old");

  const std::string other = MakeShared("notes.txt", "n");
  LeaveColleaguesRecord("notes.txt");
  boxes.boxes.clear();
  EXPECT_EQ(list.TakeIn({other}), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            holder::WithDeskHolder(texts::take_in::InUse("notes.txt"), ColleagueLines()));
  EXPECT_FALSE(Exists(WorkCopy("notes.txt")));
  EXPECT_EQ(ReadFile(Record("notes.txt")), FormatHolderRecord(kColleague));
}

TEST_F(HolderRecordsTest, ReadOnlyRefusalSaysWhoHoldsTheFile) {
  const std::string taken = MakeShared("taken.odt", "t");
  LeaveColleaguesRecord("taken.odt");
  ASSERT_TRUE(platform::SetReadOnly(taken));
  const std::string office = MakeShared("open.odt", "o");
  WriteFile(Record("open.odt"), ",hanako,laptop-7,05.01.2027 09:30,file:///home/hanako/.config/libreoffice/4;");
  ASSERT_TRUE(platform::SetReadOnly(office));
  const std::string bare = MakeShared("bare.odt", "b");
  ASSERT_TRUE(platform::SetReadOnly(bare));

  EXPECT_EQ(list.TakeIn({taken, office, bare}), 3);

  const std::string readOnly(texts::take_in::kReadOnly);
  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", holder::ReadOnlyTakenByDesk("taken.odt", readOnly, ColleagueLines())},
                {"error", holder::WithOfficeHolder("open.odt" + readOnly,
                                                   holder::OfficeHolderLines("hanako", "05.01.2027 09:30"))},
                {"error", "bare.odt" + readOnly}}));
}

// The other desk's record appears just before this take-in's own, as when two desks take
// one file at once: the one whose record came first has it, and this one names it and
// leaves nothing of its own behind.
TEST_F(HolderRecordsTest, LoserOfASimultaneousTakeInNamesTheWinnerAndLeavesNothing) {
  const std::string source = MakeShared("plan.txt", "old");
  // The record is written under a temporary beside the file before it takes its name.
  OnCall otherDeskFirst(Calls().create, 1, ShareFolder() + ".kuvcopy.",
                        platform::seam::When::kBefore, [this] { LeaveColleaguesRecord("plan.txt"); });

  EXPECT_EQ(list.TakeIn({source}), 1);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", holder::WithDeskHolder(texts::take_in::InUse("plan.txt"), ColleagueLines())}}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_TRUE(SavedRows().empty());
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_EQ(ReadFile(Record("plan.txt")), FormatHolderRecord(kColleague));
  EXPECT_EQ(RowMemory::Read().Find(source), nullptr);
}

// The same race lost in the middle of a drop: the files before and after it are taken in
// with their records, and the desk keeps no memory of the lost one.
TEST_F(HolderRecordsTest, RaceLostInsideABatchLeavesTheOtherFilesTakenIn) {
  const std::string first = MakeShared("a.txt", "a");
  const std::string lost = MakeShared("plan.txt", "old");
  const std::string last = MakeShared("z.txt", "z");
  // The second record's temporary: a.txt has its record first.
  OnCall otherDeskFirst(Calls().create, 2, ShareFolder() + ".kuvcopy.",
                        platform::seam::When::kBefore, [this] { LeaveColleaguesRecord("plan.txt"); });

  EXPECT_EQ(list.TakeIn({first, lost, last}), 1);

  const std::vector<IncludeEntry> saved = SavedRows();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].fileName, "a.txt");
  EXPECT_EQ(saved[1].fileName, "z.txt");
  EXPECT_TRUE(OwnRecordBeside("a.txt"));
  EXPECT_TRUE(OwnRecordBeside("z.txt"));
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_TRUE(platform::IsWritable(lost));
  EXPECT_EQ(RowMemory::Read().Find(lost), nullptr);
  EXPECT_NE(RowMemory::Read().Find(first), nullptr);
}

// The winner's probe has the file under its probe name just when this desk looks at it:
// the file seems gone, and the refusal names the desk whose record lies beside it.
TEST_F(HolderRecordsTest, FileUnderTheWinnersProbeNameIsRefusedNamingTheWinner) {
  const std::string source = MakeShared("plan.txt", "old");
  LeaveColleaguesRecord("plan.txt");
  ASSERT_TRUE(platform::primitives::RenameOver(source, source + kProbeName));

  EXPECT_EQ(list.TakeIn({source}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"error", holder::LostToOtherDesk("plan.txt", ColleagueLines())}}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(ReadFile(Record("plan.txt")), FormatHolderRecord(kColleague));
}

TEST_F(HolderRecordsTest, RecordThatCannotBeMadeRefusesTheTakeIn) {
  const std::string source = MakeShared("plan.txt", "old");
  // The record is written whole under a temporary beside it before it takes its name.
  FailCall refused(Calls().create, 1, Calls().accessDenied, ShareFolder() + ".kuvcopy.");
  EXPECT_EQ(list.TakeIn({source}), 1);
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", holder::RecordNotWritten("plan.txt")}}));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_FALSE(Exists(WorkCopy("plan.txt")));
  EXPECT_EQ(rows.Count(), 0);
}

// A colleague's desk that looks while the record is written finds none, never a part of
// one (which it would read as an unknown office program's lock): the record is written
// under a temporary and takes its name whole.
TEST_F(HolderRecordsTest, TheRecordIsNeverSeenPartWritten) {
  const std::string source = MakeShared("plan.txt", "old");
  const std::string record = Shared(".~lock.plan.txt#");
  bool recordSeenDuringWrite = true;
  OnCall look(Calls().write, 1, ShareFolder() + ".kuvcopy.", platform::seam::When::kAfter,
              [&] { recordSeenDuringWrite = Exists(record); });

  EXPECT_EQ(list.TakeIn({source}), 0);

  EXPECT_FALSE(recordSeenDuringWrite);
  EXPECT_THAT(ReadFile(record), ::testing::EndsWith(";"));
}

TEST_F(HolderRecordsTest, MarkThatFailsTakesTheRecordBack) {
  const std::string source = MakeShared("plan.txt", "old");
  FailCall markFails(kMarkCall, 1, Calls().accessDenied, source);
  EXPECT_EQ(list.TakeIn({source}), 1);
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", texts::take_in::MarkFailed("plan.txt")}}));
  EXPECT_EQ(SharedNames(), std::vector<std::string>{"plan.txt"});
}

// What a kill can leave, put right by the next start: a listed, marked source without
// its record gets it; this desk's record beside a source no row lists goes; another
// desk's record stays.
TEST_F(HolderRecordsTest, StartMendsRecordsThatDisagreeWithTheRows) {
  TakeInAndSelect("listed.txt", "l");
  std::filesystem::remove(PathOf(Record("listed.txt")));
  TakeInAndSelect("gone.txt", "g");
  LeaveColleaguesRecord("foreign.txt");
  MakeShared("foreign.txt", "f");
  // The row of gone.txt leaves the include file, as a save before a kill would have it;
  // the desk's memory still names its source.
  rows.RemoveAt(1);
  ASSERT_TRUE(WriteIncludeFile(rows).saved());
  ASSERT_NE(RowMemory::Read().Find(Shared("gone.txt")), nullptr);

  rows.Clear();
  CFilerDlg next(list, boxes, shell);
  ASSERT_EQ(next.Start(), StartOutcome::kStarted);

  EXPECT_TRUE(OwnRecordBeside("listed.txt"));
  EXPECT_FALSE(Exists(Record("gone.txt")));
  EXPECT_EQ(ReadFile(Record("foreign.txt")), FormatHolderRecord(kColleague));
}

TEST_F(HolderRecordsTest, BreakAsksTwiceThenLiftsTheMarkAndRemovesTheRecord) {
  const std::string source = MakeShared("plan.txt", "theirs");
  LeaveColleaguesRecord("plan.txt");
  ASSERT_TRUE(platform::SetReadOnly(source));

  boxes.QueueAnswers({true, false});  // the second question declined
  EXPECT_EQ(BreakHold(boxes, source, rows), BreakOutcome::kDeclined);
  EXPECT_FALSE(platform::IsWritable(source));
  EXPECT_TRUE(Exists(Record("plan.txt")));
  boxes.boxes.clear();
  boxes.QueueAnswers({true, true});
  EXPECT_EQ(BreakHold(boxes, source, rows), BreakOutcome::kBroken);
  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"warning", holder::AskBreakDeskHold("plan.txt", ColleagueLines())},
                {"warning", holder::AskReallyBreak("plan.txt")},
                {"notice", holder::Broken("plan.txt")}}));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_EQ(ReadFile(source), "theirs");
  EXPECT_EQ(SharedNames(), std::vector<std::string>{"plan.txt"});
}

TEST_F(HolderRecordsTest, BreakRefusesThisDesksOwnHoldAndAnOfficeProgramsLock) {
  TakeInAndSelect("mine.txt", "m");
  EXPECT_EQ(BreakHold(boxes, Shared("mine.txt"), rows), BreakOutcome::kRefused);
  EXPECT_FALSE(platform::IsWritable(Shared("mine.txt")));
  EXPECT_TRUE(OwnRecordBeside("mine.txt"));

  const std::string open = MakeShared("open.odt", "o");
  WriteFile(Shared("~$open.odt"), "\x05hanako");
  EXPECT_EQ(BreakHold(boxes, open, rows), BreakOutcome::kRefused);
  EXPECT_TRUE(Exists(Shared("~$open.odt")));
  EXPECT_EQ(boxes.PendingAnswers(), 0);
}

TEST_F(HolderRecordsTest, BreakFreesAReadOnlyFileWithoutRecordAndSaysSo) {
  const std::string source = MakeShared("old.txt", "o");
  ASSERT_TRUE(platform::SetReadOnly(source));
  boxes.QueueAnswers({true, true});
  EXPECT_EQ(BreakHold(boxes, source, rows), BreakOutcome::kBroken);
  EXPECT_EQ(boxes.boxes.front().text, holder::AskLiftMarkWithoutRecord("old.txt"));
  EXPECT_EQ(boxes.boxes.back().text, holder::MarkLiftedWithoutRecord("old.txt"));
  EXPECT_TRUE(platform::IsWritable(source));
}

// A window offers the break after the refusal; Cancel, the default, leaves the hold.
TEST_F(HolderRecordsTest, WindowOffersToBreakAnotherDesksHoldOfADroppedFile) {
  const std::string source = MakeShared("plan.txt", "theirs");
  LeaveColleaguesRecord("plan.txt");
  ASSERT_TRUE(platform::SetReadOnly(source));
  list.SetOffersBreak(true);

  boxes.QueueAnswers({false});
  EXPECT_EQ(list.TakeIn({source}), 1);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].kind, "warning");
  EXPECT_FALSE(platform::IsWritable(source));

  boxes.QueueAnswers({true, true});
  EXPECT_EQ(list.TakeIn({source}), 1);
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_FALSE(Exists(Record("plan.txt")));
  EXPECT_EQ(rows.Count(), 0);
}

}  // namespace
}  // namespace ruduvive::testing
