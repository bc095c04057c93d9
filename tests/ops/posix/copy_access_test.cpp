// Who may open the files the commands write: a returned file has the access of the file
// it replaced and no more, and a work copy or a snapshot carries no ACL, whatever default
// ACL their folders hand to new files. Checked by another real user opening the files.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ops/ops_fixture.h"

namespace ruduvive::testing {
namespace {

// The colleague whom the folders' default ACLs would let in, and another one whom a
// file's own ACL names.
constexpr uid_t kColleague = 65534;
constexpr uid_t kNamedInFileAcl = 65533;
// The user of an unprivileged desk.
constexpr uid_t kDeskUser = 4242;

// Runs `act` in a child that is `uid` (its group the same number, no other groups);
// true when it returned true.
bool RunAs(uid_t uid, const std::function<bool()>& act) {
  pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      _exit(2);
    }
    _exit(act() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Whether the user can open the file so, as the kernel judges it.
bool CanOpen(uid_t uid, const std::string& path, int flags) {
  return RunAs(uid, [&] {
    int fd = open(path.c_str(), flags);
    if (fd >= 0) close(fd);
    return fd >= 0;
  });
}

bool CanReadOrWrite(uid_t uid, const std::string& path) {
  return CanOpen(uid, path, O_RDONLY) || CanOpen(uid, path, O_WRONLY);
}

void Setfacl(const std::string& arguments) {
  const std::string command = "setfacl " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The file's ACL as stored; "" when it has none.
std::string AclOf(const std::string& path) {
  char value[512];
  ssize_t length = lgetxattr(path.c_str(), "system.posix_acl_access", value, sizeof value);
  return length < 0 ? std::string() : std::string(value, static_cast<size_t>(length));
}

mode_t ModeOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class CopyAccessTest : public OpsTest {
 protected:
  // Whatever is created in the folder from now on names the colleague in its ACL.
  void GiveColleagueByDefault(const std::string& folder) {
    Setfacl("-d -m u:" + std::to_string(kColleague) + ":rw " + Quoted(folder));
  }

  // A 0640 file in the share, `ownAcl` its only ACL (none when empty).
  std::string MakeSharedFile(const std::string& name, const std::string& ownAcl) {
    std::string path = MakeShared(name, "shared");
    Setfacl("-b " + Quoted(path));
    EXPECT_EQ(chmod(path.c_str(), 0640), 0);
    if (!ownAcl.empty()) Setfacl("-m " + ownAcl + " " + Quoted(path));
    return path;
  }

  // Takes the file in, edits its work copy and returns it: false when either command
  // did not go through.
  bool TakeInEditAndReturn(const std::string& name) {
    if (list.TakeIn({Shared(name)}) != 0) return false;
    WriteFile(WorkCopy(name), "edited");
    ShiftModified(WorkCopy(name), std::chrono::hours(1));
    SelectRow(name);
    return dlg.ReturnFile() == CommandOutcome::kDone;
  }

  // The working area and the share given to the unprivileged desk's user.
  void HandWorkingAreaTo(uid_t uid) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.path())) {
      ASSERT_EQ(lchown(entry.path().c_str(), uid, uid), 0) << entry.path();
    }
    ASSERT_EQ(chown(temp_.path().c_str(), uid, uid), 0);
  }
};

enum class Desk { kRoot, kUnprivileged };

class ReturnAccessTest : public CopyAccessTest, public ::testing::WithParamInterface<Desk> {};

// The share's default ACL names the colleague, the file itself has no ACL: the return's
// temporary is born with the folder's default, which must not outlive the copy.
TEST_P(ReturnAccessTest, ReturnedFileWithoutAnAclGainsNoneFromItsFolder) {
  GiveColleagueByDefault(ShareFolder());
  const std::string source = MakeSharedFile("plan.txt", "");
  ASSERT_FALSE(CanReadOrWrite(kColleague, source));

  if (GetParam() == Desk::kRoot) {
    ASSERT_TRUE(TakeInEditAndReturn("plan.txt"));
  } else {
    HandWorkingAreaTo(kDeskUser);
    ASSERT_TRUE(RunAs(kDeskUser, [&] { return TakeInEditAndReturn("plan.txt"); }));
  }

  EXPECT_EQ(ReadFile(source), "edited");
  EXPECT_EQ(ModeOf(source), 0640u);
  EXPECT_EQ(AclOf(source), "");
  EXPECT_FALSE(CanReadOrWrite(kColleague, source));
}

INSTANTIATE_TEST_SUITE_P(Desks, ReturnAccessTest, ::testing::Values(Desk::kRoot, Desk::kUnprivileged),
                         [](const auto& info) {
                           return info.param == Desk::kRoot ? "RootDesk" : "UnprivilegedDesk";
                         });

// A file with an ACL of its own gets back just that ACL, not the folder's default
// besides: the one it names may read it, the colleague still may not.
TEST_F(CopyAccessTest, ReturnedFileKeepsExactlyItsOwnAcl) {
  GiveColleagueByDefault(ShareFolder());
  const std::string source =
      MakeSharedFile("own.txt", "u:" + std::to_string(kNamedInFileAcl) + ":r");
  const std::string aclBefore = AclOf(source);
  ASSERT_NE(aclBefore, "");

  ASSERT_TRUE(TakeInEditAndReturn("own.txt"));

  EXPECT_EQ(ReadFile(source), "edited");
  EXPECT_EQ(AclOf(source), aclBefore);
  EXPECT_EQ(ModeOf(source), 0640u);
  EXPECT_TRUE(CanOpen(kNamedInFileAcl, source, O_RDONLY));
  EXPECT_FALSE(CanReadOrWrite(kColleague, source));
}

// The work folder and the backup folder hand the colleague read-write by default, and
// the source's own ACL lets the colleague read it: neither the work copy nor the snapshot
// of the source lets the colleague in, both keeping the source's mode.
TEST_F(CopyAccessTest, WorkCopyAndSnapshotCarryNoAcl) {
  GiveColleagueByDefault(work_area::WorkFolder());
  GiveColleagueByDefault(work_area::BackupFolder());
  const std::string source = MakeSharedFile("doc.txt", "u:" + std::to_string(kColleague) + ":r");
  ASSERT_TRUE(CanOpen(kColleague, source, O_RDONLY));

  ASSERT_EQ(list.TakeIn({source}), 0);
  const std::string workCopy = WorkCopy("doc.txt");
  EXPECT_EQ(AclOf(workCopy), "");
  EXPECT_EQ(ModeOf(workCopy), 0640u);
  EXPECT_FALSE(CanReadOrWrite(kColleague, workCopy));

  WriteFile(workCopy, "edited");
  ShiftModified(workCopy, std::chrono::hours(1));
  SelectRow("doc.txt");
  ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  ASSERT_EQ(SnapshotFolders().size(), 1u);
  const std::string snapshot = SnapshotFolders()[0] + "/doc.txt";
  EXPECT_EQ(ReadFile(snapshot), "shared");
  EXPECT_EQ(AclOf(snapshot), "");
  EXPECT_FALSE(CanReadOrWrite(kColleague, snapshot));
}

}  // namespace
}  // namespace ruduvive::testing
