/*
 * Checks a list of rows with at most one selected, together with the calls it makes to its
 * observer. The fixture attaches the recorder before it appends three rows with image indexes 10
 * to 12, so those calls are already logged when a test body starts. TakeCalls hands over the log
 * and empties it; tests call it after their setup so that the next comparison sees just the step
 * at hand.
 */
#include "store/include_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ruduvive {
namespace {

class RecordingObserver : public IncludeListObserver {
 public:
  void RowsReset() override { calls.push_back("reset"); }
  void RowAppended(int row) override { calls.push_back("appended " + std::to_string(row)); }
  void RowRemoved(int row) override { calls.push_back("removed " + std::to_string(row)); }
  void SelectionChanged() override { calls.push_back("selection"); }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class IncludeListTest : public ::testing::Test {
 protected:
  IncludeListTest() {
    list_.SetObserver(&observer_);
    for (int i = 0; i < 3; ++i) list_.Append({"f" + std::to_string(i), "src", "t"}, 10 + i);
  }
  IncludeList list_;
  RecordingObserver observer_;
};

TEST_F(IncludeListTest, AppendsInOrderAndTellsTheObserver) {
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"appended 0", "appended 1", "appended 2"}));
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.Entry(2).fileName, "f2");
  EXPECT_EQ(list_.At(2).imageIndex, 12);
  EXPECT_EQ(list_.Selected(), -1);
  EXPECT_EQ(list_.SelectedCount(), 0);
}

TEST_F(IncludeListTest, HoldsOneSelectionAtMost) {
  observer_.TakeCalls();
  list_.Select(1);
  list_.Select(2);
  list_.Select(2);  // no change, no call
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"selection", "selection"}));
  EXPECT_FALSE(list_.IsSelected(1));
  EXPECT_TRUE(list_.IsSelected(2));
  EXPECT_EQ(list_.SelectedCount(), 1);

  list_.Select(7);  // no such row: nothing stays selected
  EXPECT_EQ(list_.Selected(), -1);
  // -1 is what Selected() returns for no selection, so it must not count as a selected row itself.
  EXPECT_FALSE(list_.IsSelected(-1));
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"selection"}));
}

TEST_F(IncludeListTest, RemovingARowClosesTheGapAndKeepsImageIndexes) {
  list_.Select(2);
  observer_.TakeCalls();

  list_.RemoveAt(0);
  // The selected row moves from 2 to 1, so a selection call follows the removal even though the
  // same entry stays selected.
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"removed 0", "selection"}));
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.Entry(0).fileName, "f1");
  EXPECT_EQ(list_.At(0).imageIndex, 11);
  EXPECT_EQ(list_.Selected(), 1) << "the same row stays selected";
  EXPECT_EQ(list_.Entry(list_.Selected()).fileName, "f2");

  list_.RemoveAt(1);  // the selected row
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"removed 1", "selection"}));
  EXPECT_EQ(list_.Selected(), -1);

  list_.RemoveAt(5);  // no such row
  EXPECT_TRUE(observer_.TakeCalls().empty());
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(IncludeListTest, ClearRemovesRowsAndSelection) {
  list_.Select(0);
  observer_.TakeCalls();
  list_.Clear();
  // Row 0 was selected, yet no selection call comes: an observer must take a reset as the end of
  // the selection too.
  EXPECT_EQ(observer_.TakeCalls(), (Calls{"reset"}));
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.Selected(), -1);
}

}  // namespace
}  // namespace ruduvive
