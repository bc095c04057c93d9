// The list control's save and load: the rows and icons it builds from the include file,
// and what it tells the user when the file fails it.

#include <cstdio>

#include "ops/ops_fixture.h"
#include "ops/texts/include_file_texts.h"

namespace ruduvive::testing {
namespace {

using Entries = std::vector<IncludeEntry>;

class DropListCtrlTest : public OpsTest {
 protected:
  // Writes the include file from a list of its own, so that the rows under test stay empty until
  // the load fills them.
  void Save(const Entries& entries) {
    IncludeList staged;
    for (const IncludeEntry& entry : entries) staged.Append(entry);
    ASSERT_TRUE(WriteIncludeFile(staged).saved());
  }
  void MakeWorkCopy(const std::string& name) { WriteFile(WorkCopy(name), "work"); }
};

TEST_F(DropListCtrlTest, EachRowGetsItsWorkCopysIconOrTheStandInAfterATone) {
  MakeWorkCopy("one.txt");
  MakeWorkCopy("three.txt");
  Save({{"one.txt", "s", "t"}, {"two.txt", "s", "t"}, {"three.txt", "s", "t"}});

  list.LoadIncludeList();

  std::vector<std::string> workCopies = {WorkCopy("one.txt"), WorkCopy("two.txt"),
                                         WorkCopy("three.txt")};
  EXPECT_EQ(icons.resets, 1);
  EXPECT_EQ(icons.expected, 3);
  EXPECT_EQ(icons.requests, workCopies);
  EXPECT_EQ(icons.images, (std::vector<std::string>{workCopies[0], "stand-in", workCopies[2]}));
  // One tone of 500 hertz for 1000 milliseconds, for two.txt alone.
  EXPECT_EQ(icons.tones, (std::vector<std::pair<unsigned, unsigned>>{{500, 1000}}));
  ASSERT_EQ(rows.Count(), 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rows.At(row).imageIndex, row);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DropListCtrlTest, RowsWithUnsafeNamesAreKeptButTheirPathsNeverAskedFor) {
  const std::string sep(1, platform::kPathSeparator);
  // The first four names lead out of the work folder or name no file in it; only the last may be
  // turned into a path.
  Entries entries = {{"..", "s", "t"},
                     {".", "s", "t"},
                     {"", "s", "t"},
                     {".." + sep + "outside.txt", "s", "t"},
                     {"inside.txt", "s", "t"}};
  MakeWorkCopy("inside.txt");
  Save(entries);

  list.LoadIncludeList();

  std::vector<IncludeEntry> loaded;
  for (int row = 0; row < rows.Count(); ++row) loaded.push_back(rows.Entry(row));
  EXPECT_EQ(loaded, entries);
  EXPECT_EQ(icons.requests, std::vector<std::string>{WorkCopy("inside.txt")});
  EXPECT_EQ(icons.images, (std::vector<std::string>{"stand-in", "stand-in", "stand-in", "stand-in",
                                                    WorkCopy("inside.txt")}));
  EXPECT_EQ(icons.tones.size(), 4u);
}

// The image list is sized for the whole entries; an incomplete last one has no image.
TEST_F(DropListCtrlTest, AnIncompleteLastEntryIsLoadedWithoutAnImage) {
  // An entry takes three lines, so five lines make one whole entry and a second with its last
  // field empty.
  WriteFile(work_area::IncludeFile(), "a\nb\nc\nd\ne\n");

  list.LoadIncludeList();

  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Entry(1), (IncludeEntry{"d", "e", ""}));
  EXPECT_EQ(rows.At(0).imageIndex, 0);
  // -1 stands for no image; index 1 would be past the single image appended.
  EXPECT_EQ(rows.At(1).imageIndex, -1);
  EXPECT_EQ(icons.expected, 1);
  EXPECT_EQ(icons.images.size(), 1u);
}

TEST_F(DropListCtrlTest, ALoadEmptiesTheListFirst) {
  WriteFile(work_area::IncludeFile(), "a\nb\nc\n");
  rows.Append({"stale", "s", "t"});
  rows.Append({"rows", "s", "t"});
  // Row 1 will not exist after the load, which brings one row, so a selection left standing would
  // point at nothing.
  rows.Select(1);

  list.LoadIncludeList();

  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0), (IncludeEntry{"a", "b", "c"}));
  EXPECT_EQ(rows.Selected(), -1);
}

// A save after a row went writes every other row as a save of them alone would, whatever
// line ends the loaded file had, with the removed row's neighbours joined again.
TEST_F(DropListCtrlTest, ASaveAfterARemovalWritesTheOtherRowsAsAFreshSaveWould) {
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"LineFeeds", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\n"},
      {"CarriageReturnLineFeeds", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n"},
      {"MixedLineEnds", "a\nb\r\nc\nd\ne\nf\r\ng\r\nh\ni\r\nj\rk\nl\nm\n"},
      {"CarriageReturnsOnAnEntrysLastLine", "a\nb\nc\r\nd\ne\nf\ng\nh\ni\r\nj\nk\nl\n"},
      {"LastLineWithoutEnd", "a\nb\nc\nd\ne\nf\ng\nh\ni"},
      {"IncompleteLastEntry", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(work_area::IncludeFile(), c.content);
    list.LoadIncludeList();
    IncludeList expected;
    for (int row = 0; row < rows.Count(); ++row) {
      if (row != 1) expected.Append(rows.Entry(row));
    }
    ASSERT_TRUE(WriteIncludeFile(expected).saved());
    const std::string fresh = ReadFile(work_area::IncludeFile());
    WriteFile(work_area::IncludeFile(), c.content);
    list.LoadIncludeList();

    list.RemoveRow(1);
    ASSERT_TRUE(list.SaveIncludeList());

    EXPECT_EQ(ReadFile(work_area::IncludeFile()), fresh);
  }
}

// Tells how many rows the list held when the process was stopped.
class FatalWithRowCount : public ScriptedMessages {
 public:
  explicit FatalWithRowCount(const IncludeList& rows) : rows_(rows) {}
  [[noreturn]] void FatalExit(const std::string& text) override {
    // Printed before the base class ends the process, as nothing after that call runs; the death
    // test matches this text on stderr.
    std::fprintf(stderr, "rows %d\n", rows_.Count());
    ScriptedMessages::FatalExit(text);
  }

 private:
  const IncludeList& rows_;
};

// The fatal stop names the include file in full and gives the system's reason after it:
// a call's name and its text.
std::string CannotOpenPattern() {
  return FatalPattern(std::string(texts::kIncludeFileCannotOpen)) +
         FullPathLinePattern(work_area::IncludeFile().substr(1)) + "\\w+: \\S";
}

TEST_F(DropListCtrlTest, LoadWithoutAnIncludeFileStopsWithTheListEmptied) {
  std::filesystem::remove(PathOf(work_area::IncludeFile()));
  rows.Append({"a", "b", "c"});
  FatalWithRowCount fatalBoxes(rows);
  CDropListCtrl counted(rows, fatalBoxes, icons);
  EXPECT_EXIT(counted.LoadIncludeList(), EndedByFatalStop,
              Literally("rows 0\n") + CannotOpenPattern());
}

TEST_F(DropListCtrlTest, SaveOverAFolderNamedLikeTheIncludeFileStops) {
  std::filesystem::remove(PathOf(work_area::IncludeFile()));
  std::filesystem::create_directory(PathOf(work_area::IncludeFile()));
  rows.Append({"a", "b", "c"});
  EXPECT_EXIT(list.SaveIncludeList(), EndedByFatalStop, CannotOpenPattern());
}

TEST_F(DropListCtrlTest, ASaveThatWorksShowsNothing) {
  rows.Append({"a", "b", "c"});
  EXPECT_TRUE(list.SaveIncludeList());
  EXPECT_TRUE(boxes.boxes.empty());
  // Read back from disk, so the result does not rest on the return value alone.
  EXPECT_EQ(SavedRows(), (Entries{{"a", "b", "c"}}));
}

}  // namespace
}  // namespace ruduvive::testing
