// Where a desk started from the desktop's menu works: its own folder in the documents
// folder the desktop names, or a home folder whose working area has rows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ops/menu_folder.h"
#include "ops/texts/work_area_texts.h"
#include "support/fatal_stop.h"
#include "support/files.h"
#include "support/scripted_ports.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A home folder of its own, with its desktop settings, and the process's folder put
// back afterwards.
class MenuFolderTest : public ::testing::Test {
 protected:
  // The constructor body runs after the member initializers, so home_saved_ and config_saved_
  // already hold the caller's values when HOME and XDG_CONFIG_HOME are overwritten here.
  MenuFolderTest() : back_(fs::current_path()) {
    Set("HOME", home_.path().string());
    Set("XDG_CONFIG_HOME", (home_.path() / "config").string());
    fs::create_directory(home_.path() / "config");
  }
  ~MenuFolderTest() override {
    Restore("HOME", home_saved_);
    Restore("XDG_CONFIG_HOME", config_saved_);
  }

  // Replaces the whole settings file. The text is written as it stands, so a $HOME in it reaches
  // EnterMenuFolder unexpanded.
  void UserDirs(const std::string& lines) {
    WriteFile((home_.path() / "config" / "user-dirs.dirs").string(), lines);
  }
  fs::path Home() const { return home_.path(); }

  ScriptedMessages boxes;

 private:
  // Copies the value, as a later setenv may invalidate the pointer from getenv. An unset variable
  // gives nullopt, which keeps it apart from one set to an empty string, so that Restore can unset
  // it again.
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
  }

  std::optional<std::string> home_saved_ = Saved("HOME");
  std::optional<std::string> config_saved_ = Saved("XDG_CONFIG_HOME");
  // Declared before back_, so destroyed after it: the process is back in its former folder before
  // the temporary home goes.
  TempFolder home_;
  CurrentDirectoryGuard back_;
};

RecordedBox CreatedNotice(const fs::path& folder) {
  return {"notice", texts::FolderCreatedNotice(folder.string())};
}

// Each case runs twice: the first call has to create both folders and tell of each, the second
// finds them and stays silent. For example, $HOME/書類 must lead to 書類/ruduvive under the home
// folder.
TEST_F(MenuFolderTest, WorksInItsOwnFolderInTheDocumentsFolderTheDesktopNames) {
  struct Case {
    const char* userDirs;
    const char* documents;  // under the home folder
  } cases[] = {
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/書類\"\n", "書類"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "Documents"},  // none set: the usual name
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "Documents"},        // the home folder itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userDirs);
    // The last two cases share Documents, so without this the third would find the folders of the
    // second and show no notices. It also removes the folder the process then stands in, so the
    // call must work from a deleted current folder.
    fs::remove_all(Home() / c.documents);
    UserDirs(c.userDirs);
    boxes.boxes.clear();

    EnterMenuFolder(boxes);

    const fs::path folder = Home() / c.documents / "ruduvive";
    EXPECT_EQ(fs::current_path(), folder);
    // ElementsAre also checks the order: the documents folder is announced before the folder
    // inside it.
    EXPECT_THAT(boxes.boxes, ::testing::ElementsAre(CreatedNotice(Home() / c.documents),
                                                    CreatedNotice(folder)));
    // The second time the folder is there: nothing to say.
    boxes.boxes.clear();
    EnterMenuFolder(boxes);
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(MenuFolderTest, AHomeFolderWhoseWorkingAreaHasRowsKeepsBeingUsedAndSaysSoOnce) {
  UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  // One row takes three lines: file name, folder and time. That single row is enough to keep the
  // home folder in use.
  WriteFile((Home() / "include.txt").string(), "plan.txt\n/share/\n2026/01/02 10:00\n");

  EnterMenuFolder(boxes);
  EXPECT_EQ(fs::current_path(), Home());
  EXPECT_THAT(boxes.boxes, ::testing::ElementsAre(
                               RecordedBox{"notice", texts::HomeAreaKept(Home().string())}));
  // Keeping the home folder must not create the documents folder as a side effect.
  EXPECT_FALSE(fs::exists(Home() / "Documents"));

  boxes.boxes.clear();
  EnterMenuFolder(boxes);
  EXPECT_EQ(fs::current_path(), Home());
  EXPECT_TRUE(boxes.boxes.empty()) << "said twice";
}

TEST_F(MenuFolderTest, AHomeFolderWithAnEmptyListIsLeftForTheDesksOwnFolder) {
  UserDirs("");
  // The list exists but has no rows, so the mere presence of include.txt must not hold the desk in
  // the home folder.
  WriteFile((Home() / "include.txt").string(), "");

  EnterMenuFolder(boxes);
  EXPECT_EQ(fs::current_path(), Home() / "Documents" / "ruduvive");
}

// The stop names the folder and the system's reason.
TEST_F(MenuFolderTest, AFolderThatCannotBeMadeIsAFatalStopThatNamesItAndWhy) {
  UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/docs\"\n");
  // A regular file takes the name of the documents folder, so nothing can be created beneath it.
  // The expected text names docs itself, not the ruduvive folder below it.
  WriteFile((Home() / "docs").string(), "a file where the folder should be");
  const std::string folder = (Home() / "docs").string();
  EXPECT_FATAL_STOP(EnterMenuFolder(boxes),
                    Literally("fatal\n" + texts::MenuFolderUnusable(
                                              folder, "mkdir: Not a directory")));
}

TEST_F(MenuFolderTest, AFolderItMayNotEnterIsAFatalStopThatNamesItAndWhy) {
  UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/docs\"\n");
  // Both folders exist beforehand, so there is nothing left to create and the step that fails is
  // chdir, as the expected text says.
  fs::create_directories(Home() / "docs" / "ruduvive");
  // Mode 0 takes away the search permission that chdir needs.
  chmod((Home() / "docs" / "ruduvive").c_str(), 0);
  // In the statement below, the group is changed before the user, because a process that has given
  // up root may no longer switch its group.
  const std::string folder = (Home() / "docs" / "ruduvive").string();
  // Run as another user, as root enters any folder.
  EXPECT_FATAL_STOP(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) std::abort();
        EnterMenuFolder(boxes);
      },
      Literally("fatal\n" + texts::MenuFolderUnusable(folder, "chdir: Permission denied")));
}

}  // namespace
}  // namespace ruduvive::testing
