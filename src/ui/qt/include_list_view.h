#pragma once
// The include list on screen: a report view of three columns, one full-row selection
// kept in step with the list's own, files dropped from a file manager, and a
// double-click anywhere in it; from the keyboard, the row's context menu and a plain
// mark of the focus.

#include <QStringList>
#include <QTreeView>

#include <string>
#include <vector>

namespace ruduvive::qt {

class IncludeListModel;

class IncludeListView : public QTreeView {
  Q_OBJECT

 public:
  static constexpr int kFocusCueWidth = 2;

  explicit IncludeListView(QWidget* parent = nullptr);

  // Shows the model and keeps the view's selection and the list's selection in step.
  void SetListModel(IncludeListModel* model);

  // The tooltip over a point of the viewport: a name or folder that its column cuts
  // short shows whole; elsewhere the list's own tooltip.
  QString ToolTipAt(const QPoint& point) const;

 signals:
  void filesDropped(const std::vector<std::string>& paths);
  void doubleClickedAnywhere();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The menu key and Shift+F10 open the context menu of the current row, selected.
  void keyPressEvent(QKeyEvent* event) override;
  // With the focus, a frame in the selection's colour runs round the rows: the selection
  // itself looks the same whether the list has the focus or not.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  void ViewSelectionChanged();
  void ListSelectionChanged(int row);

  IncludeListModel* listModel_ = nullptr;
  bool followingList_ = false;
};

}  // namespace ruduvive::qt
