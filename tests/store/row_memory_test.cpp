#include "store/row_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "store/store_test_support.h"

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

}  // namespace
}  // namespace ruduvive::testing
