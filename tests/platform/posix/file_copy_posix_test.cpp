#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <vector>

#include "platform/file_copy.h"
#include "platform/file_fixtures.h"
#include "support/fail_call.h"
#include "support/posix/nobody.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path << ": " << strerror(errno);
  return st;
}

// Times with sub-second parts, far enough in the past to tell from "now".
void SetTimes(const std::string& path) {
  const struct timespec times[2] = {{1500000000, 123456789}, {1600000000, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Compared with the source's status from before the copy: reading it may move its
// access time.
void ExpectStatus(const struct stat& source, const std::string& to) {
  struct stat copy = StatOf(to);
  EXPECT_EQ(copy.st_mode & 07777, source.st_mode & 07777) << std::oct << copy.st_mode;
  EXPECT_EQ(copy.st_mtim.tv_sec, source.st_mtim.tv_sec);
  EXPECT_EQ(copy.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
  EXPECT_EQ(copy.st_atim.tv_sec, source.st_atim.tv_sec);
  EXPECT_EQ(copy.st_atim.tv_nsec, source.st_atim.tv_nsec);
}

class CopyModeTest : public ::testing::TestWithParam<mode_t> {};

// A read-only source gives a read-only copy; an existing destination takes the new bits.
TEST_P(CopyModeTest, CarriesModeAndBothTimesToTheNanosecond) {
  TempFolder temp;
  std::string from = temp.File("plan.xls"), to = temp.File("copy.xls");
  WriteFile(from, "content");
  WriteFile(to, "old");
  ASSERT_EQ(chmod(to.c_str(), 0666), 0);
  SetTimes(from);
  ASSERT_EQ(chmod(from.c_str(), GetParam()), 0);
  struct stat before = StatOf(from);

  platform::OsStatus status = platform::CopyFileWithStatus(from, to);

  ASSERT_TRUE(status) << status.Describe();
  ExpectStatus(before, to);  // first: reading the copy moves its access time
  EXPECT_EQ(ReadFile(to), "content");
}

INSTANTIATE_TEST_SUITE_P(Modes, CopyModeTest, ::testing::Values(0640, 0755, 0444, 0600),
                         [](const auto& info) {
                           std::ostringstream name;
                           name << "Mode" << std::oct << std::setw(4) << std::setfill('0')
                                << info.param;
                           return name.str();
                         });

// The same file under another name is refused; a link to it is replaced by a copy,
// never written through. Either way the source stays whole.
TEST(CopyOntoItselfTest, NeverEmptiesTheSourceThroughAnotherName) {
  TempFolder temp;
  std::string from = temp.File("plan.xls");
  WriteFile(from, "the only copy");
  ASSERT_EQ(link(from.c_str(), temp.File("hard.xls").c_str()), 0);
  ASSERT_EQ(symlink(from.c_str(), temp.File("soft.xls").c_str()), 0);

  EXPECT_FALSE(platform::CopyFileWithStatus(from, temp.File("hard.xls")));
  EXPECT_FALSE(platform::CopyFileWithStatus(temp.File("soft.xls"), from));
  EXPECT_TRUE(platform::CopyFileWithStatus(from, temp.File("soft.xls")));
  EXPECT_FALSE(std::filesystem::is_symlink(temp.File("soft.xls")));
  EXPECT_EQ(ReadFile(from), "the only copy");
  EXPECT_EQ(ReadFile(temp.File("soft.xls")), "the only copy");
}

struct SpecialBitsCase {
  mode_t source;
  mode_t copy;
};

class CopySpecialBitsTest : public ::testing::TestWithParam<SpecialBitsCase> {};

// A setuid program of another user copied by a root desk must not become a root-owned
// setuid program: a copy carries the permission bits only.
TEST_P(CopySpecialBitsTest, CopyCarriesNoSetuidSetgidOrSticky) {
  TempFolder temp;
  std::string from = temp.File("tool"), to = temp.File("copy");
  WriteFile(from, "#!/bin/sh\n");
  ASSERT_EQ(chown(from.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(from.c_str(), GetParam().source), 0);

  for (auto* copy : {platform::CopyFileWithStatus, platform::ReplaceFileFromCopy}) {
    platform::OsStatus status = copy(from, to, nullptr);
    ASSERT_TRUE(status) << status.Describe();
    EXPECT_EQ(StatOf(to).st_mode & 07777, GetParam().copy) << std::oct << GetParam().source;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CopySpecialBitsTest,
                         ::testing::Values(SpecialBitsCase{04755, 0755},
                                           SpecialBitsCase{02755, 0755},
                                           SpecialBitsCase{06711, 0711},
                                           SpecialBitsCase{01777, 0777}));

// A link planted where the copy goes (dangling, or to a file of somebody else's) is
// replaced by the copy; nothing is created or written where it points.
TEST(CopyOntoALinkTest, ReplacesTheLinkAndLeavesItsTargetAlone) {
  TempFolder temp;
  std::string from = temp.File("plan.xls");
  WriteFile(from, "content");
  std::string outside = temp.File("private.txt"), nowhere = temp.File("created-outside.txt");
  WriteFile(outside, "secret");
  ASSERT_EQ(chmod(outside.c_str(), 0400), 0);

  for (const std::string& target : {outside, nowhere}) {
    std::string to = temp.File("link.xls");
    std::filesystem::remove(to);
    ASSERT_EQ(symlink(target.c_str(), to.c_str()), 0);

    platform::OsStatus status = platform::CopyFileWithStatus(from, to);

    ASSERT_TRUE(status) << status.Describe();
    EXPECT_FALSE(std::filesystem::is_symlink(to));
    EXPECT_EQ(ReadFile(to), "content");
  }
  EXPECT_EQ(ReadFile(outside), "secret");
  EXPECT_EQ(StatOf(outside).st_mode & 07777, 0400u);
  EXPECT_FALSE(Exists(nowhere));
}

// A POSIX ACL in its stored form: the owner, one named user, the group, the mask and
// the others.
std::vector<char> AclGivingUserWrite(uint32_t uid) {
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  const uint32_t kVersion = 2, kUndefined = 0xffffffff;
  const Entry entries[] = {{0x01, 6, kUndefined}, {0x02, 6, uid}, {0x04, 4, kUndefined},
                           {0x10, 6, kUndefined}, {0x20, 4, kUndefined}};
  std::vector<char> bytes(sizeof kVersion + sizeof entries);
  memcpy(bytes.data(), &kVersion, sizeof kVersion);
  memcpy(bytes.data() + sizeof kVersion, entries, sizeof entries);
  return bytes;
}

std::string Xattr(const std::string& path, const char* name) {
  char value[256];
  ssize_t length = lgetxattr(path.c_str(), name, value, sizeof value);
  return length < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(length));
}

// The return's copy takes the place of the shared file, not its identity: the owner, the
// group and the extended attributes (a colleague's ACL entry, a file server's labels)
// are those of the file it replaces; content, times and bits are those of the copy.
TEST(ReplaceFromCopyTest, KeepsOwnerGroupAndExtendedAttributesOfTheReplacedFile) {
  TempFolder temp;
  std::string from = temp.File("work.xls"), to = temp.File("shared.xls");
  WriteFile(from, "returned");
  ASSERT_EQ(chmod(from.c_str(), 0664), 0);
  WriteFile(to, "old");
  ASSERT_EQ(chown(to.c_str(), 65534, 65534), 0);
  const std::vector<char> acl = AclGivingUserWrite(65533);
  if (setxattr(to.c_str(), "user.DOSATTRIB", "0x20", 4, 0) != 0 ||
      setxattr(to.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no extended attributes or ACLs here: " << strerror(errno);
  }
  ASSERT_EQ(chmod(to.c_str(), 0444), 0);  // the read-only mark
  struct stat work = StatOf(from);

  platform::OsStatus status = platform::ReplaceFileFromCopy(from, to);

  ASSERT_TRUE(status) << status.Describe();
  struct stat replaced = StatOf(to);
  EXPECT_EQ(ReadFile(to), "returned");
  EXPECT_EQ(replaced.st_uid, 65534u);
  EXPECT_EQ(replaced.st_gid, 65534u);
  EXPECT_EQ(replaced.st_mode & 07777, 0664u) << std::oct << replaced.st_mode;
  EXPECT_EQ(replaced.st_mtim.tv_sec, work.st_mtim.tv_sec);
  EXPECT_EQ(Xattr(to, "user.DOSATTRIB"), "0x20");
  EXPECT_NE(Xattr(to, "system.posix_acl_access"), "<none>");
}

// A copy that cannot be given its exact ACL fails before it takes the destination's
// place: the temporary, born under the folder's default ACL, never goes out with it, and
// a replaced file never loses its own.
TEST(ReplaceFromCopyTest, AnAclThatCannotBeSetOrClearedFailsTheCopy) {
  TempFolder temp;
  std::string from = temp.File("work.xls"), to = temp.File("shared.xls");
  WriteFile(from, "returned");
  WriteFile(to, "old");
  const std::vector<char> acl = AclGivingUserWrite(65533);
  const std::vector<char> folderDefault = AclGivingUserWrite(65534);
  if (setxattr(temp.path().c_str(), "system.posix_acl_default", folderDefault.data(),
               folderDefault.size(), 0) != 0) {
    GTEST_SKIP() << "no ACLs here: " << strerror(errno);
  }
  struct Case {
    const char* acl;  // the replaced file's own ACL, or none
    const char* failing;
    platform::OsStatus (*copy)(const std::string&, const std::string&, platform::CopyProgress*);
  };
  for (const Case& c : {Case{"none", "fremovexattr", platform::ReplaceFileFromCopy},
                        Case{"none", "fremovexattr", platform::CopyFileWithStatus},
                        Case{"own", "fsetxattr", platform::ReplaceFileFromCopy}}) {
    SCOPED_TRACE(std::string(c.failing) + ", replaced file's ACL: " + c.acl);
    removexattr(to.c_str(), "system.posix_acl_access");
    if (std::string(c.acl) == "own") {
      ASSERT_EQ(setxattr(to.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    }
    const std::string aclBefore = Xattr(to, "system.posix_acl_access");
    platform::OsStatus status = platform::OsStatus::Ok();
    {
      // The seam names these calls by their first text argument, the attribute's name.
      FailCall fault(c.failing, 1, EIO, "system.posix_acl_access");
      status = c.copy(from, to, nullptr);
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, EIO);
    EXPECT_EQ(ReadFile(to), "old");
    EXPECT_EQ(Xattr(to, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                            std::filesystem::directory_iterator()),
              2)
        << "a temporary was left";
  }
}

// Copies between a share and the work folder cross file systems, where the kernel copy
// gives way to the plain loop. /dev/shm is tmpfs; the temporary folder usually is not.
TEST(CrossFileSystemCopyTest, CopiesBothWays) {
  TempFolder temp;
  if (StatOf("/dev/shm").st_dev == StatOf(temp.path().string()).st_dev)
    GTEST_SKIP() << "/dev/shm and the temporary folder share a file system";
  struct RemovedAfterwards {
    std::string path;
    ~RemovedAfterwards() { unlink(path.c_str()); }
  } shm{"/dev/shm/ruduvive-copy-" + std::to_string(getpid())};
  std::string content(3 * 1024 * 1024 + 5, 'x');
  for (size_t i = 0; i < content.size(); i += 4093) content[i] = static_cast<char>(i);
  std::string local = temp.File("plan.xls"), back = temp.File("back.xls");
  WriteFile(local, content);
  SetTimes(local);
  ASSERT_EQ(chmod(local.c_str(), 0640), 0);
  struct stat before = StatOf(local);

  platform::OsStatus there = platform::CopyFileWithStatus(local, shm.path);
  platform::OsStatus home = platform::CopyFileWithStatus(shm.path, back);

  ASSERT_TRUE(there) << there.Describe();
  ASSERT_TRUE(home) << home.Describe();
  ExpectStatus(before, back);
  EXPECT_TRUE(ReadFile(shm.path) == content);
  EXPECT_TRUE(ReadFile(back) == content);
}

TEST(CopyRefusalTest, FifoSourceIsRefusedWithoutWaitingForAWriter) {
  TempFolder temp;
  std::string fifo = temp.File("pipe"), to = temp.File("copy");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);

  EXPECT_FALSE(platform::CopyFileWithStatus(fifo, to));
  EXPECT_FALSE(Exists(to));
}

// Only the owner (or root) may set a file's times and bits. A copy whose content went in
// but whose status could not follow must not pass for a faithful copy.
TEST(CopyRefusalTest, CopyWhoseStatusCannotBeAppliedFails) {
  TempFolder temp;
  std::string from = temp.File("plan.xls"), to = temp.File("root-owned.xls");
  WriteFile(from, "content");
  SetTimes(from);
  ASSERT_EQ(chmod(from.c_str(), 0644), 0);
  WriteFile(to, "old");
  ASSERT_EQ(chmod(to.c_str(), 0666), 0);  // writable by anybody, owned by root

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    _exit(!BecomeNobody() ? 2 : platform::CopyFileWithStatus(from, to) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "0: reported success, 2: could not drop rights";
  EXPECT_NE(StatOf(to).st_mtim.tv_sec, StatOf(from).st_mtim.tv_sec);
}

}  // namespace
}  // namespace ruduvive::testing
