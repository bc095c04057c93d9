#pragma once
// The include list in memory: the one model of the rows that every front end shows.
// Rows stand in the order they were taken in and are never sorted; at most one row is
// selected. Each row carries the index of its image in the front end's icon list.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/include_entry.h"

namespace ruduvive {

// Told of every change so that a view can follow the model without a copy of its own.
class IncludeListObserver {
 public:
  virtual ~IncludeListObserver() = default;
  virtual void RowsReset() = 0;
  virtual void RowAppended(int row) = 0;
  virtual void RowRemoved(int row) = 0;
  virtual void SelectionChanged() = 0;
};

class IncludeList {
 public:
  struct Row {
    IncludeEntry entry;
    int imageIndex = -1;
    // The row's three lines as the include file held them when it was loaded, line ends
    // and all, exactly as a save writes the entry; empty for a row made otherwise. Rows
    // never change, so a save copies these bytes instead of storing every field again.
    std::string_view stored;
  };

  int Count() const { return static_cast<int>(rows_.size()); }
  const Row& At(int row) const { return rows_.at(row); }
  const IncludeEntry& Entry(int row) const { return rows_.at(row).entry; }

  void Append(IncludeEntry entry, int imageIndex = -1, std::string_view stored = {});
  // Keeps the text that the `stored` lines of the rows appended next lie in, until Clear.
  void HoldStoredText(std::shared_ptr<const std::string> text) {
    storedTexts_.push_back(std::move(text));
  }
  // Room for `count` rows in all, so that a load of many rows moves none of them.
  void Reserve(int count) { rows_.reserve(static_cast<std::size_t>(count)); }
  // The rows appended from BeginRefill to EndRefill reach the observer at the end, as one
  // reset: a load of many rows is one change for a view, not one per row.
  void BeginRefill() { refilling_ = true; }
  void EndRefill();
  // Removes the row; later rows move up and keep their image index. A removed
  // selected row leaves no selection.
  void RemoveAt(int row);
  // Removes every row and the selection.
  void Clear();

  // The selected row, or -1.
  int Selected() const { return selected_; }
  int SelectedCount() const { return selected_ < 0 ? 0 : 1; }
  bool IsSelected(int row) const { return row == selected_ && row >= 0; }
  // Selects the row (only that one); -1 clears the selection.
  void Select(int row);

  // One observer at most; nullptr detaches it.
  void SetObserver(IncludeListObserver* observer) { observer_ = observer; }

 private:
  std::vector<Row> rows_;
  std::vector<std::shared_ptr<const std::string>> storedTexts_;
  int selected_ = -1;
  bool refilling_ = false;
  IncludeListObserver* observer_ = nullptr;
};

}  // namespace ruduvive
