#include "ui/qt/include_list_model.h"

#include "ops/texts/window_texts.h"
#include "store/work_area.h"
#include "ui/qt/qt_text.h"

namespace ruduvive::qt {
namespace {
// Must agree with the column cases in data() and not exceed the titles headerData() indexes.
constexpr int kColumns = 3;
}

IncludeListModel::IncludeListModel(IncludeList& rows, const FileIconList& icons,
                                   QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), icons_(icons) {
  rows_.SetObserver(this);
  connect(&icons_, &FileIconList::imagesChanged, this, &IncludeListModel::IconsChanged);
}

IncludeListModel::~IncludeListModel() { rows_.SetObserver(nullptr); }

QString IncludeListModel::ToolTip() {
  return ToQString(texts::ListToolTip());
}

// A valid parent is itself a row, and rows have no children, so it counts zero.
int IncludeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.Count();
}

int IncludeListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant IncludeListModel::data(const QModelIndex& index, int role) const {
  // The list tells of a change after making it, so the view may still ask about a row
  // that has just gone.
  if (!index.isValid() || index.row() >= rows_.Count()) return QVariant();
  const IncludeList::Row& row = rows_.At(index.row());
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case 0: return ToQString(row.entry.fileName);
        case 1: return ToQString(row.entry.sourceFolder);
        case 2: return ToQString(row.entry.modifiedText);
      }
      return QVariant();
    case Qt::DecorationRole:
      if (index.column() != 0) return QVariant();
      if (QIcon icon = icons_.Image(row.imageIndex); !icon.isNull()) return icon;
      // A row taken in since the last load has no image yet; it looks like the others
      // meanwhile, its icon in front and its text in line.
      return IconForFile(ToQString(work_area::WorkCopyPath(row.entry.fileName)));
    case Qt::ToolTipRole:
      return ToolTip();
  }
  return QVariant();
}

QVariant IncludeListModel::headerData(int section, Qt::Orientation orientation,
                                      int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  if (section < 0 || section >= kColumns) return QVariant();
  return ToQString(texts::kColumnTitles[section]);
}

Qt::ItemFlags IncludeListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void IncludeListModel::RowsReset() {
  beginResetModel();
  endResetModel();
  // A reset makes the views ask for every icon they show again.
  iconChangesShown_ = icons_.changes();
}

void IncludeListModel::RowAppended(int row) {
  beginInsertRows(QModelIndex(), row, row);
  endInsertRows();
}

// The row has already left the list here. Removing the last of three announces row 2 while Count()
// is 2, so data() answers a late question about it with an empty value.
void IncludeListModel::RowRemoved(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  endRemoveRows();
}

void IncludeListModel::SelectionChanged() { emit listSelectionChanged(rows_.Selected()); }

void IncludeListModel::IconsChanged() {
  if (rows_.Count() == 0 || icons_.changes() == iconChangesShown_) return;
  iconChangesShown_ = icons_.changes();
  emit dataChanged(index(0, 0), index(rows_.Count() - 1, 0), {Qt::DecorationRole});
}

}  // namespace ruduvive::qt
