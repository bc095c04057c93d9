// The include file under the failures that tear a file rewritten in place: a kill in
// the middle of a save, a full disk, a temporary left by a crash.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "store/include_file.h"
#include "store/store_test_support.h"
#include "support/posix/killed_command.h"
#include "support/posix/nobody.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

const char kTemporary[] = ".include.txt.tmp";

IncludeList ManyRows(int count, const std::string& tag) {
  IncludeList rows;
  for (int i = 0; i < count; ++i) {
    rows.Append(
        {tag + "-" + std::to_string(i) + ".xls", "/share/" + tag + "/folder/", "2024/01/02 03:04"});
  }
  return rows;
}

// Whether a new file could still be made: false once the file system is full.
bool CanCreateFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::string SavedBytes(const IncludeList& rows) {
  SaveOutcome outcome = WriteIncludeFile(rows);
  EXPECT_TRUE(outcome.saved()) << outcome.os.Describe();
  return ReadFile("include.txt");
}

// How a save ended, as a child reports it to its parent: the kind, and the OS's text for
// the error of a failed call.
std::string Told(const SaveOutcome& outcome) {
  using Kind = SaveOutcome::Kind;
  switch (outcome.kind) {
    case Kind::kSaved: return "saved";
    case Kind::kUnencodable: return "unencodable";
    case Kind::kCannotOpen: return "cannot open (" + std::string(std::strerror(outcome.os.error)) + ")";
    case Kind::kNotWritten: return "not written (" + std::string(std::strerror(outcome.os.error)) + ")";
    case Kind::kMayBeIncomplete:
      return "may be incomplete (" + std::string(std::strerror(outcome.os.error)) + ")";
  }
  return "?";
}

TEST_F(InFreshDirectory, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewList) {
  IncludeList oldRows = ManyRows(400, "old");
  IncludeList newRows = ManyRows(250, "new-and-longer");
  const std::string newBytes = SavedBytes(newRows);
  const std::string oldBytes = SavedBytes(oldRows);

  // The kills are spread over the calls of a save of each list; the child saves them in
  // turn without end, so that every kill finds it saving.
  const int calls = CallsMadeBy([&] {
    WriteIncludeFile(newRows);
    WriteIncludeFile(oldRows);
  });
  ASSERT_GT(calls, 4);
  const int rounds = 200;
  int killedWithTemporaryLeft = 0;
  for (int round = 0; round < rounds; ++round) {
    const int nth = 1 + round * calls / rounds;
    ASSERT_TRUE(KilledAtCall(nth, [&] {
      for (int i = 0;; ++i) WriteIncludeFile(i % 2 == 0 ? newRows : oldRows);
    }));

    std::string now = ReadFile("include.txt");
    ASSERT_TRUE(now == oldBytes || now == newBytes)
        << "killed at call " << nth << " of " << calls << ": a file of " << now.size()
        << " bytes, neither list";
    if (fs::exists(kTemporary)) ++killedWithTemporaryLeft;
  }
  // Without this the rounds above might never have caught a save in the middle.
  EXPECT_GT(killedWithTemporaryLeft, 0) << "of " << rounds << " kills over " << calls << " calls";

  // The next save clears whatever temporary the kills left.
  EXPECT_EQ(SavedBytes(newRows), newBytes);
  EXPECT_FALSE(fs::exists(kTemporary));
}

// Runs in a child: saves a large list where the disk is "full" after 4 KiB (the file size
// limit makes the writes fail with EFBIG), then writes how it ended and the rows kept to
// standard error for the parent to check.
[[noreturn]] void SaveOnFullDiskAndReport() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  IncludeList rows = ManyRows(2000, "new");
  std::fprintf(stderr, "%s\n", Told(WriteIncludeFile(rows)).c_str());
  std::fprintf(stderr, "rows %d\n", rows.Count());
  std::fflush(stderr);
  std::_Exit(0);
}

TEST_F(InFreshDirectory, AFullDiskIsReportedAndLosesNeitherTheFileNorTheRows) {
  const std::string oldBytes = SavedBytes(ManyRows(3, "old"));
  EXPECT_EXIT(SaveOnFullDiskAndReport(), ::testing::ExitedWithCode(0),
              Literally("not written (" + std::string(std::strerror(EFBIG)) + ")\nrows 2000\n"));
  EXPECT_EQ(ReadFile("include.txt"), oldBytes);
  EXPECT_FALSE(fs::exists(kTemporary));
}

// Runs in a child with a mount of its own: a file system that has no room left for even
// an empty file, so the save cannot create its temporary. Writes what it was told and
// the rows it kept.
// Mounts a small file system over the current directory, seen by this process alone.
bool MountFullableFileSystemHere() {
  std::string here = fs::current_path().string();
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", here.c_str(), "tmpfs", 0, "size=1m,nr_inodes=8") == 0 &&
         chdir(here.c_str()) == 0;
}

bool CanMountPrivately() {
  pid_t child = fork();
  if (child == 0) std::_Exit(MountFullableFileSystemHere() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

[[noreturn]] void SaveWhereNoFileFitsAndReport(const std::string& oldBytes) {
  if (!MountFullableFileSystemHere()) std::_Exit(2);
  if (!WriteIncludeFile(ManyRows(3, "old")).saved()) std::_Exit(3);
  if (ReadFile("include.txt") != oldBytes) std::_Exit(3);
  for (int i = 0; CanCreateFile("filler-" + std::to_string(i)); ++i) {
  }
  IncludeList rows = ManyRows(2000, "new");
  std::fprintf(stderr, "%s\n", Told(WriteIncludeFile(rows)).c_str());
  std::fprintf(stderr, "rows %d, file %s, temporary %s\n", rows.Count(),
               ReadFile("include.txt") == oldBytes ? "kept" : "changed",
               fs::exists(kTemporary) ? "left" : "gone");
  std::_Exit(0);
}

TEST_F(InFreshDirectory, NoRoomForTheTemporaryIsAFailedWriteNotAStop) {
  if (!CanMountPrivately()) GTEST_SKIP() << "no file system of its own can be mounted here";
  const std::string oldBytes = SavedBytes(ManyRows(3, "old"));
  EXPECT_EXIT(SaveWhereNoFileFitsAndReport(oldBytes), ::testing::ExitedWithCode(0),
              Literally("not written (" + std::string(std::strerror(ENOSPC)) +
                        ")\nrows 2000, file kept, temporary gone\n"));
}

TEST_F(InFreshDirectory, ASaveReplacesAStaleTemporaryAndKeepsTheFilesMode) {
  SavedBytes(ManyRows(1, "old"));
  ASSERT_EQ(chmod("include.txt", 0640), 0);
  WriteFile(kTemporary, "left by a crash");
  ASSERT_EQ(chmod(kTemporary, 0444), 0);

  const IncludeList rows = ManyRows(2, "new");
  SavedBytes(rows);
  EXPECT_FALSE(fs::exists(kTemporary));
  struct stat st;
  ASSERT_EQ(stat("include.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_EQ(ReadIncludeFile().value_or(ReadOutcome{}).entries, EntriesOf(rows));
}

// A planted link in the include file's place must not carry the save elsewhere: the
// old save replaced the file behind it and cleared a "temporary" beside that file,
// whoever's it was. Neither is read nor written now.
TEST_F(InFreshDirectory, ALinkedIncludeFileIsNeitherWrittenNorReadThrough) {
  std::filesystem::create_directory("elsewhere");
  WriteFile("elsewhere/list.txt", "a\nb\nc\n");
  WriteFile("elsewhere/.list.txt.tmp", "a colleague's file");
  std::filesystem::create_symlink("elsewhere/list.txt", "include.txt");

  SaveOutcome saved = WriteIncludeFile(ManyRows(2, "new"));

  EXPECT_EQ(saved.kind, SaveOutcome::Kind::kCannotOpen);
  EXPECT_TRUE(IncludeFileIsNoRegularFile());
  EXPECT_FALSE(ReadIncludeFile());
  EXPECT_TRUE(std::filesystem::is_symlink("include.txt"));
  EXPECT_EQ(ReadFile("elsewhere/list.txt"), "a\nb\nc\n");
  EXPECT_EQ(ReadFile("elsewhere/.list.txt.tmp"), "a colleague's file");
}

// Runs in a child as a user who may write the include file but create nothing in its
// folder, saves, and shows how the save ended.
[[noreturn]] void SaveWhereNoFileCanBeCreated(const IncludeList& rows) {
  if (!BecomeNobodyIfRoot()) std::_Exit(2);
  std::fprintf(stderr, "%s\n", Told(WriteIncludeFile(rows)).c_str());
  std::_Exit(0);
}

TEST_F(InFreshDirectory, AFolderThatRefusesTheTemporaryStillLetsTheFileBeRewritten) {
  WriteFile("include.txt", "a\nb\nc\n");
  ASSERT_EQ(chmod("include.txt", 0666), 0);
  ASSERT_EQ(chmod(".", geteuid() == 0 ? 0755 : 0555), 0);
  const IncludeList rows = ManyRows(2, "new");
  EXPECT_EXIT(SaveWhereNoFileCanBeCreated(rows), ::testing::ExitedWithCode(0), "^saved\n");
  chmod(".", 0755);

  EXPECT_EQ(ReadIncludeFile().value_or(ReadOutcome{}).entries, EntriesOf(rows));
}

// The same user and folder, with the disk "full" after 4 KiB: the rewrite in place fails
// after the file was emptied, and the outcome must not say that it is as before.
[[noreturn]] void RewriteInPlaceOnFullDiskAndReport() {
  if (!BecomeNobodyIfRoot()) std::_Exit(2);
  SaveOnFullDiskAndReport();
}

TEST_F(InFreshDirectory, AFailedRewriteInPlaceSaysTheFileMayBeIncomplete) {
  WriteFile("include.txt", "a\nb\nc\n");
  ASSERT_EQ(chmod("include.txt", 0666), 0);
  ASSERT_EQ(chmod(".", geteuid() == 0 ? 0755 : 0555), 0);
  EXPECT_EXIT(RewriteInPlaceOnFullDiskAndReport(), ::testing::ExitedWithCode(0),
              Literally("may be incomplete (" + std::string(std::strerror(EFBIG)) +
                        ")\nrows 2000\n"));
  chmod(".", 0755);
}

// Where even the file or its temporary cannot be made the save cannot open the file (the
// list control stops the program then); what was on disk stays.
struct UnopenableCase {
  const char* name;
  void (*arrange)();
};

void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.name; }

class UnopenableIncludeFile : public InFreshDirectory,
                              public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableIncludeFile, CannotOpenAndLeavesTheFile) {
  WriteFile("include.txt", "a\nb\nc\n");
  GetParam().arrange();
  EXPECT_EQ(WriteIncludeFile(ManyRows(1, "new")).kind, SaveOutcome::Kind::kCannotOpen);
  EXPECT_EQ(ReadFile("include.txt"), "a\nb\nc\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableIncludeFile,
    ::testing::Values(UnopenableCase{"ReadOnlyIncludeFile", [] { chmod("include.txt", 0444); }},
                      UnopenableCase{"TemporaryNameTakenByAFolder",
                                     [] { fs::create_directory(kTemporary); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
