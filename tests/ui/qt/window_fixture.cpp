/*
 * Runs a real main window inside the test and stands in for its user. The fixture lays out files
 * and environment first, and a test opens the window afterwards. A modal box keeps its command
 * waiting in a nested event loop, but the answerer's 10 ms timer still fires there, finds the box,
 * records it and clicks a button, so that the command can go on. Drops are hand-made drag events
 * sent straight to a widget, and work they leave in the event queue runs when the test next
 * processes events.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/qt/include_list_view.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  // The condition is asked before the deadline, so a result that arrives in the last pass still
  // counts, and a limit of 0 still asks once.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

BoxAnswerer::BoxAnswerer() {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Poll);
  timer_.start();
}

void BoxAnswerer::Queue(std::initializer_list<QMessageBox::StandardButton> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void BoxAnswerer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // A box can already be the active modal widget before it is on screen; a later tick takes it
  // then.
  if (modal == nullptr || !modal->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    SeenBox seenBox;
    seenBox.title = box->windowTitle();
    seenBox.text = box->text();
    seenBox.icon = box->icon();
    seenBox.buttons = box->standardButtons();
    for (QAbstractButton* button : box->buttons()) seenBox.buttonTexts << button->text();
    seenBox.defaultButton = box->standardButton(box->defaultButton());
    seenBox.format = box->textFormat();
    seenBox.owner = box->parentWidget();
    seenBox.modal = box->isModal();
    seen.push_back(seenBox);
    if (onBox) onBox(seenBox);
    if (onMessageBox) onMessageBox(box);
    // With no answer queued the default button is pressed besides recording the failure, since a
    // box left open would block its command for good.
    QMessageBox::StandardButton answer = box->standardButton(box->defaultButton());
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
    } else {
      answer = answers_.front();
      answers_.pop_front();
    }
    if (QAbstractButton* button = box->button(answer)) {
      button->click();
    } else {
      ADD_FAILURE() << "the box has no such button: " << box->text().toStdString();
      box->done(answer);
    }
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    if (onDialog) {
      // The handler must close the dialog; while it stays up, later ticks find it again and call
      // the handler again.
      onDialog(dialog);
    } else {
      ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
      dialog->reject();
    }
  }
}

WindowTest::WindowTest() {
  // A working area that is complete, so that the start shows no notices.
  fs::create_directories(folder_.path() / "KUV" / "BACKUP");
  ruduvive::testing::WriteFile(folder_.File("include.txt"), "");
  share_ = folder_.File("share") + "/";
  fs::create_directories(folder_.path() / "share");

  desktop_.Apply();
  // No desktop portal can answer: the session bus does not exist.
  qputenv("DBUS_SESSION_BUS_ADDRESS",
          QByteArray("unix:path=") + QByteArray::fromStdString(folder_.File("no-bus")));
}

// The body runs before any member is destroyed, so the window goes while the answerer, the desktop
// and the working folder still exist.
WindowTest::~WindowTest() { window_.reset(); }

MainWindow& WindowTest::OpenWindow() {
  // On a second call the new window is built before the old one is destroyed, and references to
  // the old one become invalid.
  window_ = std::make_unique<MainWindow>();
  window_->show();
  return *window_;
}

QPushButton* WindowTest::Button(const char* name) const {
  auto* button = window_->findChild<QPushButton*>(QLatin1String(name));
  EXPECT_NE(button, nullptr) << name;
  return button;
}

std::string WindowTest::ShareFile(const std::string& name, const std::string& content) {
  const std::string path = share_ + name;
  ruduvive::testing::WriteFile(path, content);
  return path;
}

bool WindowTest::DropOnList(const QList<QUrl>& urls, Qt::DropAction* action) {
  return DropOver(window_->listView()->viewport(), urls, action);
}

bool WindowTest::DropOver(QWidget* under, const QList<QUrl>& urls, Qt::DropAction* action) {
  QWidget* target = under;
  while (target != nullptr && !target->isWindow() && !target->acceptDrops()) {
    target = target->parentWidget();
  }
  // The climb also stops at a window, so a window's own setting is tested here; a null `under` is
  // refused too.
  if (target == nullptr || !target->acceptDrops()) return false;
  auto* data = new QMimeData;
  data->setUrls(urls);
  const QPoint at = target->rect().center();
  // A file manager offers its files to be moved as well as copied.
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

  QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  bool accepted = enter.isAccepted() && move.isAccepted();
  if (accepted) {
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    // Proposes a move, so a target that merely accepts reports MoveAction, and one that wants a
    // copy has to say so.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    accepted = drop.isAccepted();
    if (action != nullptr) *action = drop.dropAction();
  }
  // Drag events do not own their data, so it is freed here, after the last event has been
  // delivered.
  delete data;
  return accepted;
}

void WindowTest::Settle() {
  // Work done in one round may queue more, hence several rounds; none of them waits for a timer
  // that is not yet due.
  for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

std::vector<std::string> WindowTest::Opened() const { return desktop_.Opened(); }

}  // namespace ruduvive::qt::testing
