#pragma once
// The dialog of "restore from a backup": the snapshots of one file, newest first, with
// their times, kinds and sizes; an unusable one is shown but cannot be chosen. Cancel is
// the default button.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "ops/ports.h"

class QPushButton;
class QTreeWidget;

namespace ruduvive::qt {

class RestoreDlg : public QDialog {
  Q_OBJECT

 public:
  RestoreDlg(QWidget* owner, const std::string& fileName,
             const std::vector<SnapshotChoice>& choices);

  // The index of the snapshot chosen, once the dialog has ended with 復元.
  std::optional<std::size_t> Chosen() const;

 private:
  void SelectionChanged();

  QTreeWidget* list_ = nullptr;
  QPushButton* restore_ = nullptr;
};

}  // namespace ruduvive::qt
