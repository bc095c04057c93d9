#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>

#include "ops/ops_fixture.h"
#include "platform/path_text.h"
#include "store/row_memory.h"
#include "platform/stored_text.h"
#include "support/fail_call.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::take_in;
using std::chrono::hours;

class TakeInTest : public OpsTest {};

TEST_F(TakeInTest, CopiesMarksAndListsTheFile) {
  std::string source = MakeShared("plan.xls", "numbers");
  ShiftModified(source, -hours(5));

  EXPECT_EQ(list.TakeIn({source}), 0);

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ReadFile(WorkCopy("plan.xls")), "numbers");
  EXPECT_EQ(ModifiedSecond(WorkCopy("plan.xls")), ModifiedSecond(source));
  EXPECT_FALSE(platform::IsWritable(source));
  EXPECT_TRUE(platform::IsWritable(WorkCopy("plan.xls")));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "plan.xls");
  EXPECT_EQ(rows.Entry(0).sourceFolder, ShareFolder());
  EXPECT_EQ(rows.Selected(), -1);
  EXPECT_EQ(SavedRows(), std::vector<IncludeEntry>{rows.Entry(0)});
  EXPECT_EQ(icons.images, std::vector<std::string>{WorkCopy("plan.xls")});
}

// Whichever separator the dropped path used before the name, the folder is stored
// with the platform's own, as every stored folder is.
TEST_F(TakeInTest, SourceFolderEndsWithThePlatformSeparator) {
  MakeShared("slash.txt", "s");

  EXPECT_EQ(list.TakeIn({temp_.File("share") + "/slash.txt"}), 0);

  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).sourceFolder, ShareFolder());
}

// The folder is stored as the system resolves it: no "." or "..", one separator each.
TEST_F(TakeInTest, SourceFolderIsStoredInItsPlainForm) {
  std::filesystem::create_directory(temp_.path() / "other");
  const std::string sep(1, platform::kPathSeparator);
  const std::vector<std::string> spellings = {
      temp_.File("other") + sep + ".." + sep + "share" + sep + "up.txt",
      temp_.File("share") + sep + "." + sep + "dot.txt",
      temp_.File("share") + sep + sep + "twice.txt",
  };
  for (const std::string& path : spellings) {
    SCOPED_TRACE(path);
    MakeShared(platform::NamePart(path), "s");
    rows.Clear();

    EXPECT_EQ(list.TakeIn({path}), 0);

    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Entry(0).sourceFolder, ShareFolder());
  }
}

TEST_F(TakeInTest, ModifiedTextCutsTheSeconds) {
  std::string source = MakeShared("a.txt", "a");
  std::tm local{};
  local.tm_year = 2003 - 1900;
  local.tm_mon = 3;
  local.tm_mday = 1;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 59;
  local.tm_isdst = -1;
  auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  std::filesystem::last_write_time(PathOf(source), std::chrono::file_clock::from_sys(when));

  ASSERT_EQ(list.TakeIn({source}), 0);
  EXPECT_EQ(rows.Entry(0).modifiedText, "2003/04/01 09:05");
}

TEST_F(TakeInTest, RefusedItemDoesNotStopTheDrop) {
  std::string first = MakeShared("1.txt", "1");
  std::string second = MakeShared("2.txt", "2");
  std::string third = MakeShared("3.txt", "3");
  ASSERT_TRUE(platform::SetReadOnly(second));

  EXPECT_EQ(list.TakeIn({first, second, third}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", "2.txt" + std::string(text::kReadOnly)}}));
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Entry(0).fileName, "1.txt");
  EXPECT_EQ(rows.Entry(1).fileName, "3.txt");
  EXPECT_FALSE(Exists(WorkCopy("2.txt")));
  EXPECT_EQ(SavedRows().size(), 2u);
}

// Each row is on disk, after the rows before it, by the time its source is probed (and
// then marked); a row whose append to the file fails is saved with the whole list.
TEST_F(TakeInTest, EachRowIsOnDiskBeforeItsSourceIsProbed) {
  std::vector<std::string> sources;
  for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) {
    sources.push_back(MakeShared(name, name));
  }
  std::vector<std::size_t> savedAtProbe;
  OnCall atProbe(Calls().probeMove, 0, ShareFolder(), platform::seam::When::kBefore,
                 [&] { savedAtProbe.push_back(SavedRows().size()); });
  FailCall failedAppend(Calls().write, 1, Calls().diskFull, work_area::IncludeFile());

  EXPECT_EQ(list.TakeIn(sources), 0);

  EXPECT_TRUE(boxes.boxes.empty());
  // Two renames a probe, away and back: the nth file's row and those before it are saved
  // by its probe (the rows of a batch may all be).
  ASSERT_EQ(savedAtProbe.size(), 8u);
  for (std::size_t rename = 0; rename < savedAtProbe.size(); ++rename) {
    EXPECT_GE(savedAtProbe[rename], rename / 2 + 1) << "at rename " << rename;
  }
  std::vector<IncludeEntry> saved = SavedRows();
  ASSERT_EQ(saved.size(), 4u);
  for (std::size_t row = 0; row < saved.size(); ++row) {
    EXPECT_EQ(saved[row], rows.Entry(static_cast<int>(row)));
  }
}

TEST_F(TakeInTest, SameNameFromAnotherFolderIsRefusedInTheSameDrop) {
  std::filesystem::create_directory(PathOf(ShareFolder() + "other"));
  std::string first = MakeShared("same.txt", "first");
  std::string second = MakeShared("other" + std::string(1, platform::kPathSeparator) + "same.txt", "second");

  EXPECT_EQ(list.TakeIn({first, second}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", "same.txt" + std::string(text::kDuplicate)}}));
  EXPECT_EQ(ReadFile(WorkCopy("same.txt")), "first");
  EXPECT_TRUE(platform::IsWritable(second));
}

// A name differing only in case names the same work copy exactly where the work
// folder's file system ignores case.
TEST_F(TakeInTest, CaseOnlyDifferenceFollowsTheWorkFolder) {
  std::filesystem::create_directory(PathOf(ShareFolder() + "other"));
  std::string lower = MakeShared("plan.txt", "lower");
  std::string upper = MakeShared("other" + std::string(1, platform::kPathSeparator) + "PLAN.TXT", "upper");
  bool ignoresCase = platform::FolderIgnoresCase(work_area::WorkFolder());

  int refused = list.TakeIn({lower, upper});

  EXPECT_EQ(refused, ignoresCase ? 1 : 0);
  EXPECT_EQ(rows.Count(), ignoresCase ? 1 : 2);
  EXPECT_EQ(platform::IsWritable(upper), ignoresCase);
}

// Each refusal shows one message of the shape subject + fragment and touches nothing.
struct Refusal {
  const char* label;
  std::function<std::string(TakeInTest&)> drop;  // makes the item, returns its path
  std::function<std::string(const std::string& path)> message;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.label; }

class TakeInRefusalTest : public TakeInTest, public ::testing::WithParamInterface<Refusal> {};

// Every file and folder under `folder`, with each file's content, so that "nothing
// touched" can be compared.
std::vector<std::pair<std::string, std::string>> Listing(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (auto& entry : std::filesystem::recursive_directory_iterator(PathOf(folder))) {
    std::string content = "(folder)";
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    entries.emplace_back(entry.path().string(), content);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST_P(TakeInRefusalTest, RefusesWithOneMessageAndTouchesNothing) {
  std::string path = GetParam().drop(*this);
  std::string expected = GetParam().message(path);
  auto sharedBefore = Listing(ShareFolder());
  auto workBefore = Listing(work_area::WorkFolder());

  EXPECT_EQ(list.TakeIn({path}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", expected}}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(Listing(ShareFolder()), sharedBefore);
  EXPECT_EQ(Listing(work_area::WorkFolder()), workBefore);
}

std::string Sep() { return std::string(1, platform::kPathSeparator); }

INSTANTIATE_TEST_SUITE_P(
    Items, TakeInRefusalTest,
    ::testing::Values(
        Refusal{"Folder",
                [](TakeInTest& t) {
                  std::filesystem::create_directory(PathOf(t.Shared("sub")));
                  t.MakeShared("sub" + Sep() + "inner.txt", "x");
                  return t.Shared("sub");
                },
                [](const std::string&) { return "sub" + std::string(text::kFolder); }},
        Refusal{"ReadOnly",
                [](TakeInTest& t) {
                  std::string p = t.MakeShared("ro.txt", "x");
                  platform::SetReadOnly(p);
                  return p;
                },
                [](const std::string&) { return "ro.txt" + std::string(text::kReadOnly); }},
        Refusal{"Vanished", [](TakeInTest& t) { return t.Shared("gone.txt"); },
                [](const std::string&) { return "gone.txt" + std::string(text::kVanished); }},
        Refusal{"EndsInSeparator", [](TakeInTest& t) { return t.ShareFolder(); },
                [](const std::string& p) { return p + std::string(text::kNoFileName); }},
        Refusal{"Empty", [](TakeInTest&) { return std::string(); },
                [](const std::string&) { return std::string(text::kNoFileName); }},
        Refusal{"LineBreakInName", [](TakeInTest& t) { return t.Shared("two\nlines.txt"); },
                [](const std::string&) { return text::NotStorable("two\nlines.txt"); }},
        Refusal{"DotDot", [](TakeInTest& t) { return t.ShareFolder() + ".."; },
                [](const std::string&) { return text::UnsafeName(".."); }},
        Refusal{"NameOver255Bytes", [](TakeInTest& t) { return t.Shared(Repeat('n', 256)); },
                [](const std::string&) { return Repeat('n', 256) + std::string(text::kNameTooLong); }},
        // Its longest probe name, the name + "kuvrename.ren", would be over 255 bytes.
        Refusal{"NameWhoseProbeNameIsTooLong",
                [](TakeInTest& t) { return t.MakeShared(Repeat('n', 243), "x"); },
                [](const std::string&) {
                  return Repeat('n', 243) + std::string(text::kNameTooLong);
                }},
        Refusal{"NameOverTheLineLimit", [](TakeInTest& t) { return t.Shared(Repeat('n', 255)); },
                [](const std::string&) { return Repeat('n', 255) + std::string(text::kNameTooLong); }},
        Refusal{"FolderOverTheLineLimit",
                [](TakeInTest& t) { return t.ShareFolder() + Repeat('f', 260) + Sep() + "a.txt"; },
                [](const std::string&) { return "a.txt" + std::string(text::kFolderTooLong); }},
        Refusal{"PathOver1023Bytes",
                [](TakeInTest& t) {
                  return t.ShareFolder() + Repeat('f', 200) + Sep() + Repeat('g', 200) + Sep() +
                         Repeat('h', 200) + Sep() + Repeat('i', 200) + Sep() + Repeat('j', 200) +
                         Sep() + "a.txt";
                },
                [](const std::string& p) { return p + std::string(text::kPathTooLong); }},
        // Its own work copy, dropped from the work folder: copying it onto itself and
        // removing the "copy" would destroy it.
        Refusal{"FileInTheWorkFolder",
                [](TakeInTest& t) {
                  WriteFile(t.WorkCopy("orphan.txt"), "keep me");
                  return (std::filesystem::current_path() / "KUV" / "orphan.txt").string();
                },
                [](const std::string&) { return text::IsWorkCopy("orphan.txt"); }}),
    [](const auto& info) { return std::string(info.param.label); });

// The desk's own files, however the path reaches them: marking the include file would
// stop every later save, and a work copy or a backup would be copied onto itself.
TEST_F(TakeInTest, NothingInTheWorkingAreaCanBeTakenIn) {
  const std::string sep(1, platform::kPathSeparator);
  const std::string here = platform::CurrentDirectory() + sep;
  std::filesystem::create_directories(PathOf(work_area::BackupFolder() + "20030401090500"));
  WriteFile(work_area::BackupFolder() + "loose.txt", "loose");
  WriteFile(work_area::BackupFolder() + "20030401090500" + sep + "kept.txt", "kept");
  WriteFile(RowMemoryFile(), "");
  const std::vector<std::pair<std::string, std::string>> items = {
      {here + "include.txt", "include.txt"},
      {here + kRowMemoryFileName, kRowMemoryFileName},
      {here + "KUV" + sep + "BACKUP" + sep + "loose.txt", "loose.txt"},
      {ShareFolder() + ".." + sep + "KUV" + sep + "BACKUP" + sep + "20030401090500" + sep +
           "kept.txt",
       "kept.txt"},
  };
  for (const auto& [path, name] : items) {
    SCOPED_TRACE(path);
    EXPECT_EQ(list.TakeIn({path}), 1);
    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::InsideWorkArea(name)}}));
    boxes.boxes.clear();
  }
  EXPECT_TRUE(platform::IsWritable(work_area::IncludeFile()));
  EXPECT_TRUE(platform::IsWritable(work_area::BackupFolder() + "loose.txt"));
  EXPECT_FALSE(Exists(WorkCopy("loose.txt")));
  EXPECT_FALSE(Exists(WorkCopy("kept.txt")));
  EXPECT_TRUE(SavedRows().empty());
}

TEST_F(TakeInTest, ReadOnlyIncludeFileRefusesTheDropBeforeAnything) {
  std::string a = MakeShared("a.txt", "a");
  std::string b = MakeShared("b.txt", "b");
  platform::SetReadOnly(work_area::IncludeFile());

  EXPECT_EQ(list.TakeIn({a, b}), 2);

  const std::string refusal =
      texts::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile()));
  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", refusal}}));
  EXPECT_TRUE(platform::IsWritable(a));
  EXPECT_TRUE(platform::IsWritable(b));
  EXPECT_FALSE(Exists(WorkCopy("a.txt")));
  EXPECT_EQ(rows.Count(), 0);
}

// The desk's own names, in any letter case: the probes' names (such a file could never
// be probed), the snapshot's log and the backup folder (it would overwrite the log or
// become the work copy's path).
TEST_F(TakeInTest, TheDesksOwnNamesAreRefused) {
  for (const std::string name : {"kuvname.ren", "KUVRENAME.REN", "BackupLog.txt", "backup"}) {
    SCOPED_TRACE(name);
    std::string source = MakeShared(name, "x");

    EXPECT_EQ(list.TakeIn({source}), 1);

    EXPECT_EQ(boxes.boxes,
              (std::vector<RecordedBox>{{"error", text::Refusal(name, text::kDeskOwnName)}}));
    EXPECT_TRUE(platform::IsWritable(source));
    boxes.boxes.clear();
  }
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_FALSE(Exists(WorkCopy("kuvname.ren")));
  EXPECT_FALSE(Exists(WorkCopy("BackupLog.txt")));
}

// The longest name take-in accepts goes the whole way: returned, and discarded.
TEST_F(TakeInTest, TheLongestNameTakenInCanBeReturnedAndDiscarded) {
  const std::string returned = Repeat('r', 242);
  const std::string discarded = Repeat('d', 242);
  TakeInAndSelect(returned, "r");
  WriteFile(WorkCopy(returned), "edited");
  ShiftModified(WorkCopy(returned), std::chrono::hours(1));
  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  EXPECT_EQ(ReadFile(Shared(returned)), "edited");

  TakeInAndSelect(discarded, "d");
  boxes.QueueAnswers({true});
  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kDone);
  EXPECT_TRUE(platform::IsWritable(Shared(discarded)));
  EXPECT_EQ(rows.Count(), 0);
}

// A name the include file's encoding cannot hold (code page 932 on Windows) is refused;
// where the file is UTF-8 it is taken in.
TEST_F(TakeInTest, NameTheIncludeFileCannotHoldIsRefused) {
  const std::string name = "\xF0\x9F\x98\x80 smile.txt";  // U+1F600
  std::string source = MakeShared(name, "s");
  bool storable = platform::EncodeStoredText(name).has_value();

  EXPECT_EQ(list.TakeIn({source}), storable ? 0 : 1);

  if (storable) {
    EXPECT_EQ(SavedRows().at(0).fileName, name);
  } else {
    EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", text::NotStorable(name)}}));
    EXPECT_FALSE(Exists(WorkCopy(name)));
    EXPECT_TRUE(platform::IsWritable(source));
  }
}

TEST_F(TakeInTest, WithoutTheWorkFolderEveryCopyFails) {
  std::filesystem::remove_all(PathOf(work_area::WorkFolder()));
  std::string a = MakeShared("a.txt", "a");
  std::string b = MakeShared("b.txt", "b");

  EXPECT_EQ(list.TakeIn({a, b}), 2);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{{"error", "a.txt" + std::string(text::kCopyFailed)},
                                                   {"error", "b.txt" + std::string(text::kCopyFailed)}}));
  EXPECT_FALSE(Exists(work_area::WorkFolder()));
  EXPECT_TRUE(platform::IsWritable(a));
  EXPECT_TRUE(platform::IsWritable(b));
}

TEST_F(TakeInTest, ReplacesAWorkCopyLeftWithoutRow) {
  WriteFile(WorkCopy("left.txt"), "stale");
  std::string source = MakeShared("left.txt", "fresh");

  EXPECT_EQ(list.TakeIn({source}), 0);
  EXPECT_EQ(ReadFile(WorkCopy("left.txt")), "fresh");
}

// A leftover that the copy may not replace (marked read-only, say by the user who kept
// an edit there) is refused, and the refusal never deletes what it did not make.
TEST_F(TakeInTest, RefusedCopyLeavesAMarkedLeftoverAlone) {
  WriteFile(WorkCopy("left.txt"), "an edit kept from before");
  platform::SetReadOnly(WorkCopy("left.txt"));
  std::string source = MakeShared("left.txt", "fresh");

  EXPECT_EQ(list.TakeIn({source}), 1);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{{"error", "left.txt" + std::string(text::kCopyFailed)}}));
  EXPECT_EQ(ReadFile(WorkCopy("left.txt")), "an edit kept from before");
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_TRUE(SavedRows().empty());
}

TEST_F(TakeInTest, EmptyDropStillSavesAndLoads) {
  TakeInAndSelect("kept.txt", "k");
  WriteFile(work_area::IncludeFile(), "");  // the file is rewritten from the rows

  EXPECT_EQ(list.TakeIn({}), 0);

  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_EQ(rows.Count(), 1);
}

}  // namespace
}  // namespace ruduvive::testing
