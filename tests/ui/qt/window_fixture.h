#pragma once
// What the window tests share: a main window in a fresh working folder, a share folder
// to take files from, a desktop whose one program records what it was asked to open,
// and an answerer for the modal boxes that the commands show.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/recording_desktop.h"
#include "support/temp_folder.h"
#include "ui/qt/main_window.h"

class QDialog;
class QPushButton;

namespace ruduvive::qt::testing {

// Processes events until `done` holds; false if it still does not after a generous
// while (a hang, not a slow machine).
bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000);

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QStringList buttonTexts;  // in the box's order
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  Qt::TextFormat format = Qt::AutoText;
  QWidget* owner = nullptr;
  bool modal = false;
};

// Answers each modal message box as it appears with the next queued button and records
// what it showed. Other modal dialogs go to `onDialog`.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer();
  void Queue(std::initializer_list<QMessageBox::StandardButton> answers);
  int Pending() const { return static_cast<int>(answers_.size()); }

  std::vector<SeenBox> seen;
  std::function<void(QDialog*)> onDialog;
  std::function<void(const SeenBox&)> onBox;  // told of each box before it is answered
  std::function<void(QMessageBox*)> onMessageBox;  // the same, with the box itself

 private:
  void Poll();
  std::deque<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Makes and shows the main window.
  MainWindow& OpenWindow();
  MainWindow& window() { return *window_; }
  QPushButton* Button(const char* name) const;

  // A file in the share folder; returns its path.
  std::string ShareFile(const std::string& name, const std::string& content = "text\n");
  std::string ShareFolder() const { return share_; }

  // Drops the URLs on the list as a file manager would; true when the list accepted the
  // drop. The take-in then runs from the event loop: call Settle().
  bool DropOnList(const QList<QUrl>& urls, Qt::DropAction* action = nullptr);
  // Drops the URLs over `under`: as the window does, the drag goes to the nearest widget
  // from there up that takes drops, and is refused when there is none.
  bool DropOver(QWidget* under, const QList<QUrl>& urls, Qt::DropAction* action = nullptr);
  // Lets queued work (a drop's take-in, a double-click's command) run.
  void Settle();

  // Every path the desktop's recording program was asked to open, in order.
  std::vector<std::string> Opened() const;

  ruduvive::testing::TempFolder folder_;
  ruduvive::testing::CurrentDirectoryGuard cwd_{folder_.path()};
  std::string share_;
  ruduvive::testing::RecordingDesktop desktop_{folder_.path()};
  BoxAnswerer boxes_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace ruduvive::qt::testing
