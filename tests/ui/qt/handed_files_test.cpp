// Files named on the window program's command line, with real processes of the desk:
// a first start takes them in; later starts while it runs hand theirs to it and end.

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

class HandedFiles : public ::testing::Test {
 protected:
  HandedFiles() {
    fs::permissions(runtime_.path(), fs::perms::owner_all, fs::perm_options::replace);
    // A working area that is there already: the desk starts without a notice.
    fs::create_directories(work_.path() / "KUV" / "BACKUP");
    std::ofstream(work_.path() / "include.txt");
    fs::create_directory(share_.path() / "sub");
    for (const char* name : {"plan.txt", "図面 1.txt", "sub/memo.txt"}) {
      std::ofstream(share_.path() / name) << name;
    }
  }

  std::unique_ptr<QProcess> Start(const fs::path& in, const QStringList& arguments) {
    auto desk = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
    desk->setProcessEnvironment(environment);
    desk->setWorkingDirectory(QString::fromStdString(in.string()));
    desk->start(RUDUVIVE_EXECUTABLE, arguments);
    EXPECT_TRUE(desk->waitForStarted()) << desk->errorString().toStdString();
    return desk;
  }

  std::string IncludeFile() const {
    std::ifstream file(work_.path() / "include.txt");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }
  bool Lists(const std::string& name) const {
    return IncludeFile().find(name + "\n") != std::string::npos;
  }
  // Listed, copied, and marked at its source, which is the take-in's last step.
  bool TakenIn(const std::string& name, const std::string& inShare) const {
    return Lists(name) && fs::exists(work_.path() / "KUV" / name) && ReadOnlyInShare(inShare);
  }
  bool ReadOnlyInShare(const std::string& path) const {
    struct stat st;
    return stat((share_.path() / path).c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
  }
  bool Listening() const { return fs::exists(runtime_.path() / "ruduvive" / "desk.socket"); }

  static void Kill(QProcess& desk) {
    desk.kill();
    desk.waitForFinished();
  }

  ruduvive::testing::TempFolder runtime_, work_, share_;
};

TEST_F(HandedFiles, AFirstStartTakesInTheFilesItIsGiven) {
  std::unique_ptr<QProcess> desk = Start(work_.path(), {QString::fromStdString(
                                                           (share_.path() / "plan.txt").string())});
  EXPECT_TRUE(WaitUntil([&] { return TakenIn("plan.txt", "plan.txt"); })) << IncludeFile();
  EXPECT_EQ(desk->state(), QProcess::Running);
  Kill(*desk);
}

// Two more starts while the desk runs, from another folder, with relative and absolute
// names and a name with a space: each hands its files over, ends at once and touches
// nothing where it was started.
TEST_F(HandedFiles, StartsWhileADeskRunsHandTheirFilesToItAndEnd) {
  std::unique_ptr<QProcess> desk = Start(work_.path(), {});
  ASSERT_TRUE(WaitUntil([&] { return Listening(); }));

  std::unique_ptr<QProcess> second = Start(share_.path(), {"plan.txt", "sub/memo.txt"});
  ASSERT_TRUE(second->waitForFinished(60000)) << "the second start did not end";
  EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
  std::unique_ptr<QProcess> third =
      Start(work_.path(), {"--", QString::fromStdString((share_.path() / "図面 1.txt").string())});
  ASSERT_TRUE(third->waitForFinished(60000)) << "the third start did not end";
  EXPECT_EQ(third->exitCode(), 0) << third->readAllStandardError().toStdString();

  EXPECT_TRUE(WaitUntil([&] {
    return TakenIn("plan.txt", "plan.txt") && TakenIn("memo.txt", "sub/memo.txt") &&
           TakenIn("図面 1.txt", "図面 1.txt");
  })) << IncludeFile();
  EXPECT_TRUE(IncludeFile().find(share_.path().string() + "/sub/\n") != std::string::npos)
      << "the relative name was not made absolute where it was given: " << IncludeFile();
  EXPECT_FALSE(fs::exists(share_.path() / "KUV")) << "a later start made a working area";
  EXPECT_EQ(desk->state(), QProcess::Running);
  Kill(*desk);
}

}  // namespace
}  // namespace ruduvive::qt::testing
