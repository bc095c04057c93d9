#include "ui/qt/desktop_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QGuiApplication>
#include <QVariantMap>

#include "platform/shell_open.h"
#include "ui/qt/about_dlg.h"

namespace ruduvive::qt {
namespace {

// The portal places its chooser over our window when it knows the window's id.
QString PortalWindowId(const QWidget* window) {
  if (window == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return QString();
  }
  return QStringLiteral("x11:") + QString::number(window->winId(), 16);
}

// Long enough for the bus to start the portal on first use.
constexpr int kPortalReplyMilliseconds = 20000;

}  // namespace

bool AskPortalToOpenWith(const std::string& absolutePath, const QWidget* parentWindow) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;

  // The portal is handed the open file itself, so it needs no access to our paths.
  const int fd = ::open(absolutePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const QDBusUnixFileDescriptor descriptor(fd);  // keeps its own duplicate
  ::close(fd);
  if (!descriptor.isValid()) return false;

  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"),
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
  const QVariantMap options{{QStringLiteral("ask"), true}};
  call << PortalWindowId(parentWindow) << QVariant::fromValue(descriptor) << options;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalReplyMilliseconds);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool DesktopShell::Open(const std::string& path) { return platform::ShellOpen(path); }

bool DesktopShell::OpenWithChooser(const std::string& absolutePath) {
  return AskPortalToOpenWith(absolutePath, mainWindow_.data());
}

void DesktopShell::MinimiseMainWindow() {
  if (mainWindow_) mainWindow_->showMinimized();
}

void DesktopShell::ShowAboutBox() {
  CAboutDlg box(mainWindow_.data());
  box.exec();
}

}  // namespace ruduvive::qt
