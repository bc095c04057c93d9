#include "store/row_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/store_test_support.h"
#include "store/work_area.h"

namespace ruduvive::testing {
namespace {

RememberedRow Taking(const std::string& owner, std::uint64_t size, std::int64_t modified) {
  return {RememberedRow::State::kTakingIn, {owner, size, modified}, {}};
}

using RowMemoryTest = InFreshDirectory;

// A source path may hold tabs and any UTF-8; the time keeps every nanosecond; the desk's
// name stays from one reading to the next; a later line for a source wins.
TEST_F(RowMemoryTest, WhatIsRememberedReadsBackWithTheDesksName) {
  const std::string odd = "/share/計画\tplan.txt";
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember(odd, Taking("1000", 5, 1767362400123456789)));
  ASSERT_TRUE(memory.Remember("/share/b.txt", Taking("", 0, -1)));
  ASSERT_TRUE(memory.Remember(odd, Taking("1000", 6, 1767362400123456790)));

  RowMemory read = RowMemory::Read();

  EXPECT_EQ(read.Desk(), memory.Desk());
  EXPECT_TRUE(read.HoldsFile());
  ASSERT_NE(read.Find(odd), nullptr);
  EXPECT_EQ(read.Find(odd)->source, (platform::FileIdentity{"1000", 6, 1767362400123456790}));
  ASSERT_NE(read.Find("/share/b.txt"), nullptr);
  EXPECT_EQ(read.Find("/share/b.txt")->source, (platform::FileIdentity{"", 0, -1}));
}

// A kill in the middle of an append leaves a torn last line: the next row is not glued to
// it, the whole file is written again instead.
TEST_F(RowMemoryTest, ATornLastLineIsNeverAppendedTo) {
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember("/share/a.txt", Taking("1000", 5, 7)));
  WriteFile(RowMemoryFile(), ReadFile(RowMemoryFile()) + "row\ttaking\t10");

  RowMemory torn = RowMemory::Read();
  EXPECT_FALSE(torn.HoldsFile());
  ASSERT_TRUE(torn.Remember("/share/b.txt", Taking("1000", 3, 8)));

  RowMemory read = RowMemory::Read();
  EXPECT_TRUE(read.HoldsFile());
  EXPECT_NE(read.Find("/share/a.txt"), nullptr);
  EXPECT_NE(read.Find("/share/b.txt"), nullptr);
}

// Rows that went take their memory with them; the rows taken in change their state.
TEST_F(RowMemoryTest, KeepsOnlyTheListedRows) {
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember("/share/a.txt", Taking("1000", 5, 7)));
  ASSERT_TRUE(memory.Remember("/share/b.txt", Taking("1000", 3, 8)));

  ASSERT_TRUE(RowMemory::Read().KeepListedRows(ListOf({{"b.txt", "/share/", "2003/04/01 09:05"}}),
                                               {"/share/b.txt"}));

  RowMemory read = RowMemory::Read();
  EXPECT_EQ(read.Find("/share/a.txt"), nullptr);
  ASSERT_NE(read.Find("/share/b.txt"), nullptr);
  EXPECT_EQ(read.Find("/share/b.txt")->state, RememberedRow::State::kTakenIn);
}

// A gone line forgets its source for the whole memory and for the look at one row, and a
// row taken in again after it is remembered anew; the file still takes appended rows.
TEST_F(RowMemoryTest, AGoneLineForgetsItsSourceUntilItIsTakenInAgain) {
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember("/share/a.txt", Taking("1000", 5, 7)));
  ASSERT_TRUE(memory.Remember("/share/b.txt", Taking("1000", 3, 8)));
  ASSERT_TRUE(RowMemory::Forget({"/share/a.txt"}));

  EXPECT_EQ(RowMemory::Read().Find("/share/a.txt"), nullptr);
  EXPECT_FALSE(RowMemory::ReadRow("/share/a.txt").has_value());
  ASSERT_TRUE(RowMemory::ReadRow("/share/b.txt").has_value());
  EXPECT_EQ(RowMemory::ReadRow("/share/b.txt")->source, (platform::FileIdentity{"1000", 3, 8}));
  EXPECT_TRUE(RowMemory::Read().HoldsFile());

  RowMemory again = RowMemory::Read();
  ASSERT_TRUE(again.Remember("/share/a.txt", Taking("1000", 9, 10)));
  ASSERT_TRUE(RowMemory::ReadRow("/share/a.txt").has_value());
  EXPECT_EQ(RowMemory::ReadRow("/share/a.txt")->source.size, 9u);
  ASSERT_NE(RowMemory::Read().Find("/share/a.txt"), nullptr);
}

// The look at one row takes the whole path: a source whose path ends like another's is
// another row.
TEST_F(RowMemoryTest, TheLookAtOneRowTakesTheWholePath) {
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember("/share/x\t/b.txt", Taking("1000", 1, 1)));
  ASSERT_TRUE(RowMemory::Forget({"/old/x\t/b.txt"}));

  EXPECT_FALSE(RowMemory::ReadRow("/b.txt").has_value());
  EXPECT_FALSE(RowMemory::ReadRow("x\t/b.txt").has_value());
  ASSERT_TRUE(RowMemory::ReadRow("/share/x\t/b.txt").has_value());
}

// The look at one row reads the memory from its end: the newest line of a source tells
// wherever it lies, in the last block, across the edge of a block, or only at the start of
// a memory far longer than the blocks.
TEST_F(RowMemoryTest, TheLookAtOneRowFindsTheNewestLineAnywhereInALongMemory) {
  auto line = [](const std::string& source, int size) {
    return "row\ttaken\t1000\t" + std::to_string(size) + "\t7\t-\t-\t" + source + "\n";
  };
  std::string filler;
  for (int i = 0; filler.size() < 2 * 1024 * 1024; ++i) filler += line("/share/f" + std::to_string(i), 1);
  const std::string edge = line("/share/edge.txt", 4);
  // The last 64 KiB begin in the middle of the edge line.
  std::string last;
  for (int i = 0; last.size() < 65536 - edge.size() / 2; ++i) last += line("/share/g" + std::to_string(i), 1);
  last = last.substr(0, last.rfind('\n', 65536 - edge.size() / 2) + 1);
  last += std::string(65536 - edge.size() / 2 - last.size(), '#') + "\n";
  WriteFile(RowMemoryFile(), "ruduvive row memory 2\ndesk 0123456789abcdef\n" +
                                 line("/share/early.txt", 2) + line("/share/gone.txt", 2) +
                                 line("/share/newer.txt", 2) + filler + line("/share/newer.txt", 3) +
                                 "gone\t/share/gone.txt\n" + edge + last);

  struct Case {
    const char* source;
    std::optional<std::uint64_t> size;
  } cases[] = {{"/share/early.txt", 2}, {"/share/edge.txt", 4}, {"/share/newer.txt", 3},
               {"/share/gone.txt", std::nullopt}, {"/share/never.txt", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::optional<RememberedRow> row = RowMemory::ReadRow(c.source);
    ASSERT_EQ(row.has_value(), c.size.has_value());
    if (row) {
      EXPECT_EQ(row->source.size, *c.size);
    }
  }
}

// The quick look: only an ended line last, over the include file as it was then, spares
// the start its mending; a run under way, a changed include file, a torn line or a
// rewrite of the memory does not.
TEST_F(RowMemoryTest, OnlyAnEndedRunOverTheSameIncludeFileSparesTheMending) {
  WriteFile(work_area::IncludeFile(), "a.txt\n/share/\n2003/04/01 09:05\n");
  RowMemory memory = RowMemory::Read();
  ASSERT_TRUE(memory.Remember("/share/a.txt", Taking("1000", 5, 7)));
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());

  ASSERT_TRUE(RowMemory::MarkEnded());
  ASSERT_TRUE(RowMemory::DeskIfLastRunEnded().has_value());
  EXPECT_EQ(*RowMemory::DeskIfLastRunEnded(), memory.Desk());
  EXPECT_TRUE(RowMemory::Read().HoldsFile());
  EXPECT_NE(RowMemory::Read().Find("/share/a.txt"), nullptr);

  ASSERT_TRUE(RowMemory::MarkRunning());
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());

  ASSERT_TRUE(RowMemory::MarkEnded());
  WriteFile(work_area::IncludeFile(), "plan.txt\n/share/\n2003/04/01 09:05\n");
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());

  ASSERT_TRUE(RowMemory::MarkEnded());
  WriteFile(RowMemoryFile(), ReadFile(RowMemoryFile()) + "ended\t1");
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());

  ASSERT_TRUE(RowMemory::Read().Write());
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());

  // A memory of many rows is looked at only at its two ends, and still answers.
  for (int row = 0; row < 500; ++row) {
    const std::string source = "/share/long/file" + std::to_string(row) + ".txt";
    ASSERT_TRUE(memory.Remember(source, Taking("1000", 5, 7)));
  }
  ASSERT_GT(ReadFile(RowMemoryFile()).size(), 16000u);
  ASSERT_TRUE(RowMemory::MarkEnded());
  EXPECT_EQ(RowMemory::DeskIfLastRunEnded().value_or(""), memory.Desk());
  ASSERT_TRUE(RowMemory::MarkRunning());
  EXPECT_FALSE(RowMemory::DeskIfLastRunEnded().has_value());
}

}  // namespace
}  // namespace ruduvive::testing
