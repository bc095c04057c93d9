#pragma once
// Shows the include list through Qt's model/view without a copy of its own: every
// question the view asks is answered from the IncludeList itself.

#include <QAbstractTableModel>

#include "store/include_list.h"
#include "ui/qt/file_icons.h"

namespace ruduvive::qt {

class IncludeListModel : public QAbstractTableModel, public IncludeListObserver {
  Q_OBJECT

 public:
  IncludeListModel(IncludeList& rows, const FileIconList& icons, QObject* parent = nullptr);
  ~IncludeListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  IncludeList& rows() { return rows_; }

  // The list's one tooltip, its two sentences on one line.
  static QString ToolTip();

 signals:
  // The list's own selection changed (a command or a load changed it).
  void listSelectionChanged(int row);

 private:
  void RowsReset() override;
  void RowAppended(int row) override;
  void RowRemoved(int row) override;
  void SelectionChanged() override;
  void IconsChanged();

  IncludeList& rows_;
  const FileIconList& icons_;
  unsigned long long iconChangesShown_ = 0;
};

}  // namespace ruduvive::qt
