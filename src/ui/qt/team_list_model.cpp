/*
 * Serves a copied vector of team lines to a Qt view as a flat, read-only table. SetLines replaces
 * the whole content, and the other methods read from that copy, with LineAt as the bounds check
 * for rows.
 */
#include "ui/qt/team_list_model.h"

#include "ops/texts/team_texts.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {

// The reset tells views to drop their indexes and selection, since rows may have moved or gone.
void TeamListModel::SetLines(const std::vector<TeamLine>& lines) {
  beginResetModel();
  lines_ = lines;
  endResetModel();
}

// The pointer points into lines_ and is good only until the next SetLines. An invalid index has
// row -1 and so gives null.
const TeamLine* TeamListModel::LineAt(int row) const {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(row)];
}

int TeamListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children in a table.
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int TeamListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : texts::team::kColumnCount;
}

QVariant TeamListModel::data(const QModelIndex& index, int role) const {
  const TeamLine* line = LineAt(index.row());
  if (line == nullptr) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // The tooltip gives the full path in whichever column the pointer rests.
  if (role == Qt::ToolTipRole) return ToQString(line->path);
  // The order here must match kColumnTitles, or values appear under the wrong heading.
  const std::string* cells[texts::team::kColumnCount] = {
      &line->fileName, &line->holder, &line->machine, &line->since,
      &line->how,      &line->state,  &line->folder};
  return ToQString(*cells[index.column()]);
}

QVariant TeamListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= texts::team::kColumnCount) return {};
  return ToQString(texts::team::kColumnTitles[section]);
}

}  // namespace ruduvive::qt
