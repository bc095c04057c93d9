// The single-instance guard, with real processes of the desk: a second start ends at
// once and silently; a killed first instance does not block the next start.

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

#include "support/temp_folder.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

class SingleInstance : public ::testing::Test {
 protected:
  SingleInstance() {
    // The guard lives in the user's runtime folder: a private one keeps a desk the user
    // may be running out of the test.
    fs::create_directories(runtime_.path());
    fs::permissions(runtime_.path(), fs::perms::owner_all, fs::perm_options::replace);
  }

  // Starts the desk in its own working folder.
  std::unique_ptr<QProcess> Start(const ruduvive::testing::TempFolder& workFolder) {
    auto desk = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    desk->setProcessEnvironment(environment);
    desk->setWorkingDirectory(QString::fromStdString(workFolder.path().string()));
    desk->start(RUDUVIVE_EXECUTABLE, {});
    EXPECT_TRUE(desk->waitForStarted()) << desk->errorString().toStdString();
    return desk;
  }

  // A desk past its guard prepares its working area (and waits on the notice about it).
  static bool PassedTheGuard(const ruduvive::testing::TempFolder& workFolder) {
    return WaitUntil([&] { return fs::exists(workFolder.path() / "KUV"); });
  }

  static void Kill(QProcess& desk) {
    desk.kill();
    desk.waitForFinished();
  }

  ruduvive::testing::TempFolder runtime_;
};

TEST_F(SingleInstance, SecondStartEndsAtOnceAndSilently) {
  ruduvive::testing::TempFolder firstFolder, secondFolder;
  std::unique_ptr<QProcess> first = Start(firstFolder);
  ASSERT_TRUE(PassedTheGuard(firstFolder));

  std::unique_ptr<QProcess> second = Start(secondFolder);
  ASSERT_TRUE(second->waitForFinished(60000)) << "the second start did not end";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(second->readAllStandardOutput().isEmpty());
  EXPECT_TRUE(second->readAllStandardError().isEmpty());
  EXPECT_TRUE(fs::is_empty(secondFolder.path())) << "the second start touched its folder";
  EXPECT_EQ(first->state(), QProcess::Running);
  Kill(*first);
}

TEST_F(SingleInstance, AKilledInstanceDoesNotBlockTheNextStart) {
  ruduvive::testing::TempFolder firstFolder, nextFolder;
  std::unique_ptr<QProcess> first = Start(firstFolder);
  ASSERT_TRUE(PassedTheGuard(firstFolder));
  Kill(*first);

  std::unique_ptr<QProcess> next = Start(nextFolder);
  EXPECT_TRUE(PassedTheGuard(nextFolder));
  EXPECT_EQ(next->state(), QProcess::Running);
  Kill(*next);
}

}  // namespace
}  // namespace ruduvive::qt::testing
