#pragma once
// The About box: the program's icon, its name with version and a credit line.

#include <QDialog>
#include <QIcon>

namespace ruduvive::qt {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* owner = nullptr);
};

// The program's icon, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace ruduvive::qt
