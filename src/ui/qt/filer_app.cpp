#include "ui/qt/filer_app.h"

#include <QApplication>

#include "platform/instance_guard.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/main_window.h"
#include "ui/qt/toolkit_translations.h"

namespace ruduvive::qt {

int CFilerApp::InitInstance(int& argc, char** argv, LeftoverCheck checkLeftovers) {
  // Held until the window has closed; the system lets it go however the process ends.
  const platform::InstanceGuard guard;
  if (guard.state() == platform::InstanceGuard::State::kAnotherRunning) return 0;

  QApplication app(argc, argv);
  if (checkLeftovers != nullptr) {
    if (std::optional<int> status = checkLeftovers(argc, argv)) return *status;
  }
  QGuiApplication::setDesktopFileName(QStringLiteral("ruduvive"));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setFont(DialogFont());
  ChooseIconTheme();
  InstallToolkitTranslations();

  // Shown as a window of its own rather than run modally: a modal window has no task-bar
  // entry with some window managers.
  MainWindow window;
  if (!window.started()) return 0;
  QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
  window.show();
  app.exec();
  return 0;
}

}  // namespace ruduvive::qt
