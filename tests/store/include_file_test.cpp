/*
 * Checks that rows survive a save and a load through include.txt, where a row takes three lines:
 * file name, source folder and modified time. Save and Read wrap the two store calls and fail the
 * running test when a call fails, so the cases compare just rows and bytes. Expected bytes come
 * from Stored, which uses the platform's own encoding and line end, so the round trips hold on
 * each platform. Raw contents go through the parameterized suite, which exercises reading alone.
 */
#include "store/include_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/path_rules.h"
#include "platform/stored_text.h"
#include "store/store_test_support.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

// A string, not a char, so that kSep + "share" joins text instead of moving a pointer.
const std::string kSep(1, platform::kPathSeparator);
using Entries = std::vector<IncludeEntry>;

// The include file as the platform stores it, from lines given with "\n".
std::string Stored(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets a line end too, so an empty final field still shows in the bytes. The
  // encoding result is dereferenced unchecked: pass only text that the platform can store.
  for (const std::string& line : lines)
    bytes += *platform::EncodeStoredText(line) + platform::kStoredLineEnd;
  return bytes;
}

class IncludeFileTest : public InFreshDirectory {
 protected:
  // Saves the entries; fails the test unless the save succeeded.
  void Save(const Entries& entries) {
    SaveOutcome outcome = WriteIncludeFile(ListOf(entries));
    EXPECT_TRUE(outcome.saved()) << outcome.os.Describe();
  }
  // The entries read back; fails the test when the file cannot be read.
  ReadOutcome Read() {
    std::optional<ReadOutcome> read = ReadIncludeFile();
    EXPECT_TRUE(read);
    // EXPECT_TRUE does not end the test, so an empty outcome stands in for a missing one and the
    // caller's comparisons can still run.
    return read.value_or(ReadOutcome{});
  }
};

TEST_F(IncludeFileTest, SaveThenLoadGivesTheSameRowsInTheSameOrder) {
  Entries entries = {
      {"plan.xls", kSep + "share" + kSep + "sales" + kSep, "2003/04/01 09:05"},
      {"見積書.doc", kSep + "共有" + kSep + "営業" + kSep, "2024/12/31 23:59"},
      {"a", "b", ""},
  };
  Save(entries);
  EXPECT_EQ(ReadFile("include.txt"),
            Stored({"plan.xls", entries[0].sourceFolder, "2003/04/01 09:05", "見積書.doc",
                    entries[1].sourceFolder, "2024/12/31 23:59", "a", "b", ""}));

  ReadOutcome read = Read();
  EXPECT_EQ(read.entries, entries);
  EXPECT_FALSE(read.lastIncomplete);
}

TEST_F(IncludeFileTest, LongFieldsAreReadWholeAndLaterFieldsStayInPlace) {
  // The long rows stand before a short one, so a field cut or split while reading would push later
  // fields out of place: nine lines must come back as three rows.
  Entries entries = {
      {std::string(254, 'n'), std::string(255, 's'), "2003/04/01 09:05"},
      {"after.txt", std::string(10000, 'x') + kSep, std::string(10000, 't')},
      {"last.txt", "folder" + kSep, "2003/04/02 10:00"},
  };
  Save(entries);
  EXPECT_EQ(Read().entries, entries);
}

TEST_F(IncludeFileTest, SavingAnEmptyListLeavesAnEmptyFile) {
  // Old contents go in first, so a size of zero proves that the save emptied the file and did not
  // skip an empty list.
  WriteFile("include.txt", Stored({"old", "entry", "here"}));
  Save({});
  EXPECT_EQ(fs::file_size("include.txt"), 0u);
}

// Raw include files, as written by this program, by hand or by the older one.
struct ReadCase {
  const char* name;
  std::string content;
  Entries rows;
  bool lastIncomplete;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IncludeFileReadTest : public IncludeFileTest,
                            public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IncludeFileReadTest, ReadsLinesWhateverTheirEnd) {
  WriteFile("include.txt", GetParam().content);
  ReadOutcome read = Read();
  EXPECT_EQ(read.entries, GetParam().rows);
  EXPECT_EQ(read.lastIncomplete, GetParam().lastIncomplete);
}

// Lines are grouped in threes, and a leftover group is kept with empty fields and flagged: a, b,
// c, d gives {a, b, c} and {d, "", ""} with lastIncomplete true. A carriage return is dropped only
// at the end of a line, so a\rb stays one field.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeFileReadTest,
    ::testing::Values(
        ReadCase{"Empty", "", {}, false},
        ReadCase{"LineFeeds", "a\nb\nc\nd\ne\nf\n", {{"a", "b", "c"}, {"d", "e", "f"}}, false},
        ReadCase{"CarriageReturnLineFeeds", "a\r\nb\r\nc\r\n", {{"a", "b", "c"}}, false},
        ReadCase{"MixedLineEnds", "a\r\nb\nc\r\n", {{"a", "b", "c"}}, false},
        ReadCase{"LastLineWithoutLineEnd", "a\nb\nc", {{"a", "b", "c"}}, false},
        ReadCase{"LastLineCutAfterItsCarriageReturn", "a\r\nb\r\nc\r", {{"a", "b", "c"}}, false},
        ReadCase{"FourLines", "a\nb\nc\nd\n", {{"a", "b", "c"}, {"d", "", ""}}, true},
        ReadCase{
            "FiveLinesTheLastWithoutEnd", "a\nb\nc\nd\ne", {{"a", "b", "c"}, {"d", "e", ""}}, true},
        ReadCase{"EmptyLines", "\n\n\n", {{"", "", ""}}, false},
        ReadCase{"CarriageReturnInsideALine", "a\rb\nc\nd\n", {{"a\rb", "c", "d"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncludeFileTest, AnIncompleteLastEntryIsWrittenWholeByTheNextSave) {
  WriteFile("include.txt", "a\nb\nc\nd\n");
  Save(Read().entries);
  EXPECT_EQ(ReadFile("include.txt"), Stored({"a", "b", "c", "d", "", ""}));
}

TEST_F(IncludeFileTest, WithoutAnIncludeFileNothingIsRead) {
  // A missing file gives no outcome at all, whereas an empty file gives an outcome without rows.
  EXPECT_FALSE(ReadIncludeFile());
}

TEST_F(IncludeFileTest, AFolderNamedLikeTheIncludeFileCannotBeOpened) {
  fs::create_directory("include.txt");
  SaveOutcome outcome = WriteIncludeFile(ListOf({{"a", "b", "c"}}));
  EXPECT_EQ(outcome.kind, SaveOutcome::Kind::kCannotOpen);
  EXPECT_FALSE(outcome.os.ok());
  EXPECT_TRUE(fs::is_directory("include.txt"));
  EXPECT_FALSE(ReadIncludeFile());
}

}  // namespace
}  // namespace ruduvive::testing
