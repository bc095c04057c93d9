// Open With through the desktop portal: the request that reaches a portal on a private
// session bus names the work copy and asks for the chooser, and the portal's answer to
// the request decides whether the chooser counts as started.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <filesystem>

#include "ops/texts/open_commands_texts.h"
#include "ui/qt/include_list_view.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

// Answers the portal's OpenFile as the real one does: a request handle at once, then
// the request's Response signal with the code it is set to give. It notes what it was
// asked. It runs in a thread of its own: the desk waits for the answer on the main
// thread.
class FakeOpenUriPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")

 public:
  uint response = 0;  // set before the request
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
    QString sender = message().service().mid(1);
    sender.replace(u'.', u'_');
    const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                           u'/' + requestOptions.value(QStringLiteral("handle_token")).toString();
    // After the reply, as the real portal answers once the user has chosen.
    QDBusConnection bus = connection();
    const uint code = response;
    QMetaObject::invokeMethod(
        this,
        [bus, handle, code]() mutable {
          QDBusMessage answer = QDBusMessage::createSignal(
              handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
          answer << code << QVariantMap();
          bus.send(answer);
        },
        Qt::QueuedConnection);
    called = true;
    return QDBusObjectPath(handle);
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

// The user chose a program (0) or closed the chooser (1): nothing to report. Any other
// answer is the portal's failure: the file will not open.
class PortalAnswer : public OpenWithPortal, public ::testing::WithParamInterface<uint> {};

TEST_P(PortalAnswer, DecidesWhetherTheChooserStarted) {
  MainWindow& w = OpenWindow();
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("計画 2.txt")))}));
  Settle();
  ASSERT_EQ(w.rows().Count(), 1);
  w.rows().Select(0);
  portal_.response = GetParam();
  const bool failed = GetParam() > 1;
  if (failed) boxes_.Queue({QMessageBox::Ok});

  Button("openWithButton")->click();

  ASSERT_TRUE(portal_.called.load());
  EXPECT_TRUE(fs::equivalent(portal_.openedFile.toStdString(),
                             folder_.path() / "KUV" / "計画 2.txt"))
      << portal_.openedFile.toStdString();
  EXPECT_EQ(portal_.options.value(QStringLiteral("ask")), QVariant(true));
  EXPECT_TRUE(w.isMinimized());
  if (failed) {
    ASSERT_EQ(boxes_.seen.size(), 1u);
    EXPECT_EQ(boxes_.seen[0].text.toStdString(),
              texts::open_commands::ChooserWontStart("計画 2.txt"));
  } else {
    EXPECT_TRUE(boxes_.seen.empty()) << boxes_.seen[0].text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, PortalAnswer, ::testing::Values(0u, 1u, 2u),
                         [](const auto& info) {
                           return std::string(info.param == 0   ? "ProgramChosen"
                                              : info.param == 1 ? "ChooserClosed"
                                                                : "PortalFailed");
                         });

}  // namespace
}  // namespace ruduvive::qt::testing

#include "open_with_portal_test.moc"
