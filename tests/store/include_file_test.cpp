#include "store/include_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/path_rules.h"
#include "platform/stored_text.h"
#include "store/store_test_support.h"
#include "store/work_area.h"
#include "ops/texts/include_file_texts.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

const std::string kSep(1, platform::kPathSeparator);
using Entries = std::vector<IncludeEntry>;

// The include file as the platform stores it, from lines given with "\n".
std::string Stored(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines)
    bytes += *platform::EncodeStoredText(line) + platform::kStoredLineEnd;
  return bytes;
}

class IncludeFileTest : public InFreshDirectory {
 protected:
  IncludeFileTest() { fs::create_directory("KUV"); }

  IncludeList Load() {
    IncludeList rows;
    LoadIncludeList(rows, boxes_, icons_, [this](unsigned hz, unsigned ms) {
      beeps_.push_back({hz, ms});
    });
    return rows;
  }
  void MakeWorkCopy(const std::string& name) { WriteFile(work_area::WorkCopyPath(name), "work"); }

  RecordingIcons icons_;
  std::vector<std::pair<unsigned, unsigned>> beeps_;
};

TEST_F(IncludeFileTest, SaveThenLoadGivesTheSameRowsInTheSameOrder) {
  Entries entries = {
      {"plan.xls", kSep + "share" + kSep + "sales" + kSep, "2003/04/01 09:05"},
      {"見積書.doc", kSep + "共有" + kSep + "営業" + kSep, "2024/12/31 23:59"},
      {"a", "b", ""},
  };
  SaveIncludeList(ListOf(entries), boxes_);
  EXPECT_EQ(ReadFile("include.txt"),
            Stored({"plan.xls", entries[0].sourceFolder, "2003/04/01 09:05", "見積書.doc",
                    entries[1].sourceFolder, "2024/12/31 23:59", "a", "b", ""}));

  EXPECT_EQ(EntriesOf(Load()), entries);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(IncludeFileTest, LongFieldsAreReadWholeAndLaterFieldsStayInPlace) {
  Entries entries = {
      {std::string(254, 'n'), std::string(255, 's'), "2003/04/01 09:05"},
      {"after.txt", std::string(10000, 'x') + kSep, std::string(10000, 't')},
      {"last.txt", "folder" + kSep, "2003/04/02 10:00"},
  };
  SaveIncludeList(ListOf(entries), boxes_);
  EXPECT_EQ(EntriesOf(Load()), entries);
}

TEST_F(IncludeFileTest, SavingAnEmptyListLeavesAnEmptyFile) {
  WriteFile("include.txt", Stored({"old", "entry", "here"}));
  SaveIncludeList(IncludeList{}, boxes_);
  EXPECT_EQ(fs::file_size("include.txt"), 0u);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// Raw include files, as written by this program, by hand or by the older one.
struct ReadCase {
  const char* name;
  std::string content;
  Entries rows;
  int complete;  // rows with an image
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IncludeFileReadTest : public IncludeFileTest,
                            public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IncludeFileReadTest, ReadsLinesWhateverTheirEnd) {
  WriteFile("include.txt", GetParam().content);
  IncludeList rows = Load();
  EXPECT_EQ(EntriesOf(rows), GetParam().rows);

  int complete = GetParam().complete;
  EXPECT_EQ(icons_.expected, complete);
  EXPECT_EQ(static_cast<int>(icons_.images.size()), complete);
  for (int row = 0; row < rows.Count(); ++row) {
    EXPECT_EQ(rows.At(row).imageIndex, row < complete ? row : -1) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeFileReadTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}, 0},
        ReadCase{"LineFeeds", "a\nb\nc\nd\ne\nf\n", {{"a", "b", "c"}, {"d", "e", "f"}}, 2},
        ReadCase{"CarriageReturnLineFeeds", "a\r\nb\r\nc\r\n", {{"a", "b", "c"}}, 1},
        ReadCase{"MixedLineEnds", "a\r\nb\nc\r\n", {{"a", "b", "c"}}, 1},
        ReadCase{"LastLineWithoutLineEnd", "a\nb\nc", {{"a", "b", "c"}}, 1},
        ReadCase{"LastLineCutAfterItsCarriageReturn", "a\r\nb\r\nc\r", {{"a", "b", "c"}}, 1},
        ReadCase{"FourLines", "a\nb\nc\nd\n", {{"a", "b", "c"}, {"d", "", ""}}, 1},
        ReadCase{
            "FiveLinesTheLastWithoutEnd", "a\nb\nc\nd\ne", {{"a", "b", "c"}, {"d", "e", ""}}, 1},
        ReadCase{"EmptyLines", "\n\n\n", {{"", "", ""}}, 1},
        ReadCase{"CarriageReturnInsideALine", "a\rb\nc\nd\n", {{"a\rb", "c", "d"}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncludeFileTest, AnIncompleteLastEntryIsWrittenWholeByTheNextSave) {
  WriteFile("include.txt", "a\nb\nc\nd\n");
  SaveIncludeList(Load(), boxes_);
  EXPECT_EQ(ReadFile("include.txt"), Stored({"a", "b", "c", "d", "", ""}));
}

TEST_F(IncludeFileTest, EachRowGetsItsWorkCopysIconOrTheStandInAfterABeep) {
  MakeWorkCopy("one.txt");
  MakeWorkCopy("three.txt");
  SaveIncludeList(ListOf({{"one.txt", "s", "t"}, {"two.txt", "s", "t"}, {"three.txt", "s", "t"}}),
                  boxes_);

  IncludeList rows = Load();
  std::vector<std::string> workCopies = {work_area::WorkCopyPath("one.txt"),
                                         work_area::WorkCopyPath("two.txt"),
                                         work_area::WorkCopyPath("three.txt")};
  EXPECT_EQ(icons_.resets, 1);
  EXPECT_EQ(icons_.expected, 3);
  EXPECT_EQ(icons_.requests, workCopies);
  EXPECT_EQ(icons_.images, (std::vector<std::string>{workCopies[0], "stand-in", workCopies[2]}));
  EXPECT_EQ(beeps_, (std::vector<std::pair<unsigned, unsigned>>{{500, 1000}}));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rows.At(row).imageIndex, row);
}

TEST_F(IncludeFileTest, RowsWithUnsafeNamesAreKeptButTheirPathsNeverAskedFor) {
  Entries entries = {{"..", "s", "t"},
                     {".", "s", "t"},
                     {"", "s", "t"},
                     {".." + kSep + "outside.txt", "s", "t"},
                     {"inside.txt", "s", "t"}};
  MakeWorkCopy("inside.txt");
  SaveIncludeList(ListOf(entries), boxes_);

  EXPECT_EQ(EntriesOf(Load()), entries);
  EXPECT_EQ(icons_.requests, (std::vector<std::string>{work_area::WorkCopyPath("inside.txt")}));
  EXPECT_EQ(icons_.images, (std::vector<std::string>{"stand-in", "stand-in", "stand-in", "stand-in",
                                                     work_area::WorkCopyPath("inside.txt")}));
  EXPECT_EQ(beeps_.size(), 4u);
}

TEST_F(IncludeFileTest, ALoadEmptiesTheListFirst) {
  WriteFile("include.txt", "a\nb\nc\n");
  IncludeList rows = ListOf({{"stale", "s", "t"}, {"rows", "s", "t"}});
  rows.Select(1);
  LoadIncludeList(rows, boxes_, icons_, nullptr);
  EXPECT_EQ(EntriesOf(rows), (Entries{{"a", "b", "c"}}));
  EXPECT_EQ(rows.Selected(), -1);
}

// Tells how many rows the list held when the process was stopped.
class FatalWithRowCount : public ScriptedMessages {
 public:
  explicit FatalWithRowCount(const IncludeList& rows) : rows_(rows) {}
  [[noreturn]] void FatalExit(const std::string& text) override {
    std::fprintf(stderr, "rows %d\n", rows_.Count());
    ScriptedMessages::FatalExit(text);
  }

 private:
  const IncludeList& rows_;
};

const std::string kCannotOpen(messages::kIncludeFileCannotOpen);

TEST_F(IncludeFileTest, LoadWithoutAnIncludeFileStopsWithTheListEmptied) {
  IncludeList rows = ListOf({{"a", "b", "c"}});
  FatalWithRowCount boxes(rows);
  EXPECT_EXIT(LoadIncludeList(rows, boxes, icons_, nullptr), ExitedFatally,
              Literally("rows 0\n") + FatalPattern(kCannotOpen));
}

TEST_F(IncludeFileTest, SaveOverAFolderNamedLikeTheIncludeFileStops) {
  fs::create_directory("include.txt");
  EXPECT_EXIT(SaveIncludeList(ListOf({{"a", "b", "c"}}), boxes_), ExitedFatally,
              FatalPattern(kCannotOpen));
}

}  // namespace
}  // namespace ruduvive::testing
