/*
 * Declares a table model that keeps its own copy of the team lines, replaced as a whole through
 * SetLines. LineAt gives callers the full line behind a row, including fields that no column
 * shows.
 */
#pragma once
// The team view's lines (ops/team_view.h) as a Qt table.

#include <QAbstractTableModel>

#include <vector>

#include "ops/team_view.h"

namespace ruduvive::qt {

class TeamListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TeamListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetLines(const std::vector<TeamLine>& lines);
  const TeamLine* LineAt(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // One entry per row, in display order; changed only between beginResetModel and endResetModel.
  std::vector<TeamLine> lines_;
};

}  // namespace ruduvive::qt
