/*
 * Passes opening to the platform layer, and runs the chooser call on a worker thread under a local
 * event loop, so the caller still gets its result as a plain return value.
 */
#include "ui/qt/desktop_shell.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include "platform/shell_open.h"

namespace ruduvive::qt {
namespace {

// The portal places its chooser over our window when it knows the window's id.
std::string PortalWindowId(QWidget* window) {
  if (window == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  // The id is written in hexadecimal without a prefix: 255 gives "x11:ff".
  return "x11:" + QString::number(window->winId(), 16).toStdString();
}

}  // namespace

platform::OpenResult DesktopShell::Open(const std::string& path) {
  return platform::ShellOpen(path);
}

bool DesktopShell::OpenWithChooser(const std::string& absolutePath) {
  const std::string parentWindow = PortalWindowId(mainWindow_.data());
  bool started = false;
  QEventLoop waiting;
  QThread* asking = QThread::create([&] {
    started = platform::ShellOpenWithChooser(absolutePath, parentWindow);
  });
  // The loop belongs to the calling thread, so quit arrives queued: a worker that finishes before
  // exec still ends the loop.
  QObject::connect(asking, &QThread::finished, &waiting, &QEventLoop::quit);
  asking->start();
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  // The finished signal comes shortly before the thread ends; joining makes it sound to read the
  // result and delete the thread.
  asking->wait();
  delete asking;
  return started;
}

void DesktopShell::MinimiseMainWindow() {
  if (mainWindow_) mainWindow_->showMinimized();
}

}  // namespace ruduvive::qt
