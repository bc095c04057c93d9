// The single-instance guard, with real processes of the desk: a second start ends at
// once and silently; a killed first instance does not block the next start.

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

  // Starts the desk in its working folder, as a session whose runtime folder is `runtime`
  // (by default the one of every test).
  std::unique_ptr<QProcess> Start(const ruduvive::testing::TempFolder& workFolder,
                                  const fs::path& runtime = {}) {
    auto desk = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR",
                       QString::fromStdString((runtime.empty() ? runtime_.path() : runtime).string()));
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

// The same user from another session (another runtime folder) on the same working folder:
// the second desk ends as silently, and leaves the folder as the first one keeps it.
TEST_F(SingleInstance, ASecondDeskOnTheSameFolderFromAnotherSessionEndsSilently) {
  ruduvive::testing::TempFolder folder, otherRuntime;
  fs::permissions(otherRuntime.path(), fs::perms::owner_all, fs::perm_options::replace);
  std::unique_ptr<QProcess> first = Start(folder);
  ASSERT_TRUE(PassedTheGuard(folder));
  // The first desk waits on its notice about the folder it has just made.
  auto entries = [&] {
    std::vector<std::string> names;
    for (auto& entry : fs::recursive_directory_iterator(folder.path())) {
      names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();

  std::unique_ptr<QProcess> second = Start(folder, otherRuntime.path());
  ASSERT_TRUE(second->waitForFinished(60000)) << "the second start did not end";
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(second->readAllStandardError().isEmpty());
  EXPECT_EQ(entries(), before) << "the second desk touched the folder";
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
