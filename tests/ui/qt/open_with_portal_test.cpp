// Open With through the desktop portal: the request that reaches a portal on a private
// session bus names the work copy and asks for the chooser.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <filesystem>

#include "ui/qt/include_list_view.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

// Answers the portal's OpenFile as the real one does, with a request handle, and notes
// what it was asked. It runs in a thread of its own: the desk waits for the answer on
// the main thread.
class FakeOpenUriPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")

 public:
  // Read only once `called` holds.
  QString openedFile;
  QVariantMap options;
  std::atomic<bool> called{false};

 public slots:
  QDBusObjectPath OpenFile(const QString& /*parentWindow*/, const QDBusUnixFileDescriptor& fd,
                           const QVariantMap& requestOptions) {
    openedFile = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd.fileDescriptor()))
                     .symLinkTarget();
    options = requestOptions;
    called = true;
    return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1/t"));
  }
};

class OpenWithPortal : public WindowTest {
 protected:
  OpenWithPortal() {
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address"),
                QStringLiteral("--address=unix:path=") + QString::fromStdString(folder_.File("bus"))});
    EXPECT_TRUE(bus_.waitForStarted()) << "dbus-daemon: " << bus_.errorString().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return bus_.canReadLine(); })) << "the bus gave no address";
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    // Before the desk's first use of the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());

    portalBus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address_, QStringLiteral("fake-portal")));
    portal_.moveToThread(&portalThread_);
    portalThread_.start();
    EXPECT_TRUE(portalBus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    EXPECT_TRUE(portalBus_->registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                           &portal_, QDBusConnection::ExportAllSlots));
  }

  ~OpenWithPortal() override {
    window_.reset();
    portalBus_->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    portalBus_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    portalThread_.quit();
    portalThread_.wait();
    bus_.kill();
    bus_.waitForFinished();
  }

  QProcess bus_;
  QString address_;
  std::unique_ptr<QDBusConnection> portalBus_;
  FakeOpenUriPortal portal_;
  QThread portalThread_;
};

TEST_F(OpenWithPortal, AsksThePortalToChooseAProgramForTheWorkCopy) {
  MainWindow& w = OpenWindow();
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("計画 2.txt")))}));
  Settle();
  ASSERT_EQ(w.rows().Count(), 1);
  w.rows().Select(0);

  Button("openWithButton")->click();

  ASSERT_TRUE(portal_.called.load());
  EXPECT_TRUE(boxes_.seen.empty()) << boxes_.seen[0].text.toStdString();
  EXPECT_TRUE(fs::equivalent(portal_.openedFile.toStdString(),
                             folder_.path() / "KUV" / "計画 2.txt"))
      << portal_.openedFile.toStdString();
  EXPECT_EQ(portal_.options.value(QStringLiteral("ask")), QVariant(true));
  EXPECT_TRUE(w.isMinimized());
}

}  // namespace
}  // namespace ruduvive::qt::testing

#include "open_with_portal_test.moc"
