// The channel between the user's running desk and a later start: what is handed over
// arrives whole, a socket left by a killed desk is replaced, and a folder that others
// may enter is used by neither side.

#include "platform/posix/desk_channel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DeskChannelTest : public ::testing::Test {
 protected:
  // Points XDG_RUNTIME_DIR at a private folder, so that a test never meets the channel of a desk
  // really running for this user. The old value is copied before setenv, which may invalidate the
  // pointer from getenv.
  DeskChannelTest() {
    fs::permissions(runtime_.path(), fs::perms::owner_all, fs::perm_options::replace);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    if (saved != nullptr) saved_ = saved;
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }
  ~DeskChannelTest() override {
    // An unset variable is unset again, not left empty.
    if (saved_) setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
  }
  fs::path Folder() const { return runtime_.path() / "ruduvive"; }

  ruduvive::testing::TempFolder runtime_;
  std::optional<std::string> saved_;
};

TEST_F(DeskChannelTest, TheFilesArriveWholeAndInTheirOrder) {
  DeskChannel desk;
  ASSERT_TRUE(desk.listening()) << desk.status().Describe();
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);

  // A line feed inside a name and a name of 5000 bytes show that names are neither split at line
  // ends nor cut short.
  const std::vector<std::string> files = {"/share/plan 1.txt", "/share/図面.dxf",
                                          "/share/line\nfeed", std::string(5000, 'x')};
  ASSERT_TRUE(HandToRunningDesk(files).ok());
  // Both hand-overs succeed before the first Receive, so they wait in line. Each Receive takes
  // one: the files, then the empty start, then nothing.
  ASSERT_TRUE(HandToRunningDesk({}).ok());  // a start without files
  EXPECT_EQ(desk.Receive(), files);
  EXPECT_TRUE(desk.Receive().empty());
  EXPECT_TRUE(desk.Receive().empty()) << "nobody else waits";
}

TEST_F(DeskChannelTest, ASocketLeftByAKilledDeskIsReplaced) {
  fs::create_directory(Folder());
  fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace);
  // A regular file stands in for the dead socket; any file at that path would make a plain bind
  // fail.
  std::ofstream(Folder() / "desk.socket") << "left behind";

  DeskChannel desk;
  ASSERT_TRUE(desk.listening()) << desk.status().Describe();
  ASSERT_TRUE(HandToRunningDesk({"/share/a.txt"}).ok());
  EXPECT_EQ(desk.Receive(), std::vector<std::string>{"/share/a.txt"});
}

TEST_F(DeskChannelTest, AFolderThatOthersMayEnterIsUsedByNeitherSide) {
  fs::create_directory(Folder());
  // Mode 0711: others can enter the folder but not list it, and that alone is enough for a
  // refusal.
  fs::permissions(Folder(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::replace);
  DeskChannel desk;
  EXPECT_FALSE(desk.listening());
  EXPECT_EQ(desk.status().path, Folder().string());
  EXPECT_FALSE(fs::exists(Folder() / "desk.socket"));
  EXPECT_FALSE(HandToRunningDesk({"/share/a.txt"}).ok());
}

}  // namespace
}  // namespace platform
