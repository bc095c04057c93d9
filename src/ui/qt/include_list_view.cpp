#include "ui/qt/include_list_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QToolTip>

#include "ui/qt/dropped_locations.h"
#include "ui/qt/include_list_model.h"

namespace ruduvive::qt {

IncludeListView::IncludeListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setDragEnabled(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSortIndicatorShown(false);

  // The selection stays as visible when the window is not active.
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
}

void IncludeListView::SetListModel(IncludeListModel* model) {
  listModel_ = model;
  setModel(model);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &IncludeListView::ViewSelectionChanged);
  connect(model, &IncludeListModel::listSelectionChanged, this,
          &IncludeListView::ListSelectionChanged);
}

void IncludeListView::ViewSelectionChanged() {
  if (followingList_ || listModel_ == nullptr) return;
  const QModelIndexList chosen = selectionModel()->selectedRows();
  followingList_ = true;
  listModel_->rows().Select(chosen.isEmpty() ? -1 : chosen.first().row());
  followingList_ = false;
}

void IncludeListView::ListSelectionChanged(int row) {
  if (followingList_) return;
  followingList_ = true;
  if (row < 0) {
    selectionModel()->clearSelection();
  } else {
    const QModelIndex first = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  followingList_ = false;
}

void IncludeListView::dragEnterEvent(QDragEnterEvent* event) {
  if (!CarriesLocations(event->mimeData())) {
    event->ignore();
    return;
  }
  // Always a copy: a move would let the file manager delete the shared file.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void IncludeListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!CarriesLocations(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void IncludeListView::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void IncludeListView::dropEvent(QDropEvent* event) {
  DroppedLocations dropped = SortDroppedLocations(event->mimeData());
  if (dropped.paths.empty() && dropped.refusals.empty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Taken in once the drag has finished, so that the file manager is not left waiting
  // while our message boxes are open.
  QMetaObject::invokeMethod(
      this,
      [this, dropped = std::move(dropped)] {
        ShowRefusals(this, dropped.refusals);
        if (!dropped.paths.empty()) emit filesDropped(dropped.paths);
      },
      Qt::QueuedConnection);
}

// A drag over the header or a scroll bar reaches the view itself, whose base class turns
// it away; the whole list takes drops, not only the area of its rows.
bool IncludeListView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
      dragEnterEvent(static_cast<QDragEnterEvent*>(event));
      return true;
    case QEvent::DragMove:
      dragMoveEvent(static_cast<QDragMoveEvent*>(event));
      return true;
    case QEvent::DragLeave:
      dragLeaveEvent(static_cast<QDragLeaveEvent*>(event));
      return true;
    case QEvent::Drop:
      dropEvent(static_cast<QDropEvent*>(event));
      return true;
    default:
      return QTreeView::event(event);
  }
}

void IncludeListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // After the press has selected the row under the pointer, as a double-click on a row
  // acts on that row.
  QMetaObject::invokeMethod(this, [this] { emit doubleClickedAnywhere(); },
                            Qt::QueuedConnection);
}

void IncludeListView::keyPressEvent(QKeyEvent* event) {
  const bool menuKey =
      event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (!menuKey) {
    QTreeView::keyPressEvent(event);
    return;
  }
  event->accept();
  const QModelIndex current = currentIndex();
  if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent())) {
    selectionModel()->select(current,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Below the row's start, where a pointer's menu would open over it.
  const QRect row = current.isValid() ? visualRect(current) : QRect();
  const QPoint at = row.isValid() ? row.bottomLeft() : QPoint(0, 0);
  // Left to the window, which has the menus.
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at),
                         event->modifiers());
  QApplication::sendEvent(this, &menu);
}

void IncludeListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kFocusCueWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal edge = kFocusCueWidth / 2.0;
  painter.drawRect(QRectF(viewport()->rect()).adjusted(edge, edge, -edge, -edge));
}

void IncludeListView::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  viewport()->update();
}

void IncludeListView::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  viewport()->update();
}

// A single-selection view would select a neighbour of the row that goes, and a second
// press of the same button would then act on a row the user never chose. The current
// row is let go first, so that nothing is selected until the user selects a row.
void IncludeListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.parent() == parent && current.row() >= start &&
      current.row() <= end) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

QString IncludeListView::ToolTipAt(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return viewport()->toolTip();
  const QString general = index.data(Qt::ToolTipRole).toString();
  if (index.column() > 1) return general;
  const QString text = index.data(Qt::DisplayRole).toString();
  // The cell's room for its text: its width less the icon in front and the margins.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  int room = visualRect(index).width() - 2 * margin;
  if (!index.data(Qt::DecorationRole).isNull()) room -= iconSize().width() + 2 * margin;
  return fontMetrics().horizontalAdvance(text) > room ? text : general;
}

bool IncludeListView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = ToolTipAt(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(indexAt(help->pos())));
  }
  return true;
}

}  // namespace ruduvive::qt
