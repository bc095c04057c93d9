#include "ui/qt/filer_app.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "ops/menu_folder.h"
#include "ops/texts/window_texts.h"
#include "platform/instance_guard.h"
#include "platform/posix/desk_channel.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/main_window.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/toolkit_translations.h"

namespace ruduvive::qt {
namespace {

std::vector<std::string> ArgumentsAfterTheProgram() {
  std::vector<std::string> arguments;
  const QStringList all = QApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}

// A second start: the running desk takes the files in (or comes to the front, without
// any). A desk that cannot be reached is told only where files were to go.
int HandOver(const std::vector<std::string>& files) {
  const platform::OsStatus handed = platform::HandToRunningDesk(files);
  if (handed.ok() || files.empty()) return 0;
  DesktopMessageBoxes().ErrorBox(texts::DeskNotReached(handed.Describe()));
  return 1;
}

}  // namespace

int CFilerApp::InitInstance(int& argc, char** argv, const DeskStartReader& readArguments) {
  QApplication app(argc, argv);
  const DeskStart start = readArguments(ArgumentsAfterTheProgram());
  if (start.refusedWith) return *start.refusedWith;

  // Held until the window has closed; the system lets it go however the process ends.
  const platform::InstanceGuard guard;
  if (guard.state() == platform::InstanceGuard::State::kAnotherRunning) {
    return HandOver(start.files);
  }
  // Listening before the window exists: a start meanwhile waits in the socket's queue
  // and is taken once the window runs.
  platform::DeskChannel channel;

  QGuiApplication::setDesktopFileName(QStringLiteral("ruduvive"));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setFont(DialogFont());
  ChooseIconTheme();
  InstallToolkitTranslations();

  if (start.fromMenu) {
    DesktopMessageBoxes boxes;
    EnterMenuFolder(boxes);
  }

  // Shown as a window of its own rather than run modally: a modal window has no task-bar
  // entry with some window managers.
  MainWindow window;
  if (!window.started()) return 0;
  QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
  if (channel.listening()) {
    auto* handed = new QSocketNotifier(channel.descriptor(), QSocketNotifier::Read, &window);
    QObject::connect(handed, &QSocketNotifier::activated, &window,
                     [&window, &channel] { window.TakeInHanded(channel.Receive()); });
  }
  window.show();
  if (!start.files.empty()) {
    QTimer::singleShot(0, &window, [&window, &start] { window.TakeInHanded(start.files); });
  }
  app.exec();
  return 0;
}

}  // namespace ruduvive::qt
