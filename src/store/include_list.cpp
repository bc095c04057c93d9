/*
 * Each change is made to the rows and the selection before the observer is told, so a view that
 * reads the model back from its callback finds the finished state.
 */
#include "store/include_list.h"

#include <utility>

namespace ruduvive {

void IncludeList::Append(IncludeEntry entry, int imageIndex, std::string_view stored) {
  rows_.push_back({std::move(entry), imageIndex, stored});
  if (observer_ != nullptr && !refilling_) observer_->RowAppended(Count() - 1);
}

void IncludeList::EndRefill() {
  refilling_ = false;
  if (observer_ != nullptr) observer_->RowsReset();
}

void IncludeList::RemoveAt(int row) {
  if (row < 0 || row >= Count()) return;
  rows_.erase(rows_.begin() + row);
  // Worked out before selected_ is adjusted: with row 2 selected, removing row 1 or 2 counts as a
  // move, removing row 3 does not.
  bool selectionMoved = selected_ >= row;
  if (selected_ == row) {
    selected_ = -1;
  } else if (selected_ > row) {
    --selected_;  // the same row stays selected one place up
  }
  if (observer_ == nullptr) return;
  observer_->RowRemoved(row);
  if (selectionMoved) observer_->SelectionChanged();
}

void IncludeList::Clear() {
  rows_.clear();
  // The rows' stored views point into these texts, so the rows go first.
  storedTexts_.clear();
  selected_ = -1;
  if (observer_ != nullptr) observer_->RowsReset();
}

void IncludeList::Select(int row) {
  int wanted = (row >= 0 && row < Count()) ? row : -1;
  if (wanted == selected_) return;
  selected_ = wanted;
  if (observer_ != nullptr) observer_->SelectionChanged();
}

}  // namespace ruduvive
