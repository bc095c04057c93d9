// The terminal's backups and restore commands, end to end through the real ruduvive-cli,
// and the real ruduvive-cli's restore killed at each call of its own.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_mode.h"
#include "platform/os_call_seam.h"
#include "store/holder_record.h"
#include "store/include_file.h"
#include "support/files.h"
#include "support/posix/child_process.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

struct CliOutcome {
  int status = -1;      // -1 when a signal ended it
  bool killed = false;  // by SIGKILL
  std::string out, err;
};

class BackupsCliTest : public ::testing::Test {
 protected:
  BackupsCliTest() {
    fs::create_directory(work_.path() / "share");
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }

  // The real ruduvive-cli run in the work folder; with `killAtCall`, armed to kill itself
  // just before that OS call of its own.
  CliOutcome Cli(const std::vector<std::string>& arguments, int killAtCall = 0) {
    const std::string out = runtime_.File("out"), err = runtime_.File("err");
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work_.path().c_str()) != 0) _exit(120);
      alarm(120);
      freopen("/dev/null", "r", stdin);
      freopen(out.c_str(), "w", stdout);
      freopen(err.c_str(), "w", stderr);
      if (killAtCall > 0) {
        setenv(platform::seam::kKillAtCallVariable, std::to_string(killAtCall).c_str(), 1);
      }
      ExecInChild(RUDUVIVE_CLI_PATH, arguments);
    }
    CliOutcome run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }

  std::string Share(const std::string& name) const { return work_.File("share") + "/" + name; }
  std::string Work(const std::string& relative) const { return work_.File(relative); }

  // plan.txt taken in, edited and returned: one snapshot holding "v1". Its name.
  std::string ReturnedOnce() {
    WriteFile(Share("plan.txt"), "v1");
    EXPECT_EQ(Cli({"take-in", "share/plan.txt"}).status, 0);
    WriteFile(Work("KUV/plan.txt"), "v2!");
    fs::last_write_time(Work("KUV/plan.txt"),
                        fs::last_write_time(Work("KUV/plan.txt")) + std::chrono::hours(1));
    EXPECT_EQ(Cli({"--yes", "return", "plan.txt"}).status, 0);
    CliOutcome listed = Cli({"backups", "plan.txt"});
    return listed.out.substr(0, listed.out.find('\t'));
  }

  TempFolder work_;
  TempFolder runtime_;
};

TEST_F(BackupsCliTest, ListingReadsOnly) {
  CliOutcome none = Cli({"backups"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(Cli({"backups", "--json"}).out, "[]\n");
  EXPECT_FALSE(fs::exists(Work("KUV")));

  const std::string snapshot = ReturnedOnce();
  fs::create_directory(Work("KUV/BACKUP/20000101000000"));

  CliOutcome listed = Cli({"backups"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, snapshot + "\tbefore-return\tplan.txt\t" + work_.File("share") +
                            "/\t2\n20000101000000\tunusable\tlog missing or unreadable\n");
  CliOutcome json = Cli({"backups", "--json", "plan.txt"});
  EXPECT_NE(json.out.find("{\"snapshot\": \"" + snapshot +
                          "\", \"usable\": true, \"kind\": \"before-return\""),
            std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.find("20000101000000"), std::string::npos);
  EXPECT_EQ(Cli({"backups", "other.txt"}).out, "");
}

TEST_F(BackupsCliTest, RestoreOverAFreeSourceIsAskedFirst) {
  const std::string snapshot = ReturnedOnce();

  CliOutcome declined = Cli({"restore", snapshot, "plan.txt"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_NE(declined.err.find("warning\n" + Share("plan.txt")), std::string::npos) << declined.err;
  EXPECT_EQ(ReadFile(Share("plan.txt")), "v2!");

  CliOutcome done = Cli({"--yes", "restore", snapshot, "plan.txt"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(ReadFile(Share("plan.txt")), "v1");
  EXPECT_TRUE(platform::IsWritable(Share("plan.txt")));
  // The version it replaced is the newest snapshot now.
  CliOutcome listed = Cli({"backups"});
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2);
  EXPECT_EQ(ReadFile(Work("KUV/BACKUP/" + listed.out.substr(0, listed.out.find('\t')) +
                          "/plan.txt")),
            "v2!");

  EXPECT_EQ(Cli({"--yes", "restore", "20000101000000", "plan.txt"}).status, 5);
}

TEST_F(BackupsCliTest, RestoreOfAHeldFileGoesIntoItsWorkCopy) {
  const std::string snapshot = ReturnedOnce();
  ASSERT_EQ(Cli({"take-in", "share/plan.txt"}).status, 0);

  CliOutcome done = Cli({"--yes", "restore", snapshot, "plan.txt"});

  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(ReadFile(Work("KUV/plan.txt")), "v1");
  EXPECT_EQ(ReadFile(Share("plan.txt")), "v2!");
  EXPECT_FALSE(platform::IsWritable(Share("plan.txt")));
}

TEST_F(BackupsCliTest, PruningKeepsTheNewestAndNeedsBothOptions) {
  const std::string first = ReturnedOnce();
  ASSERT_EQ(Cli({"--yes", "restore", first, "plan.txt"}).status, 0);
  // The first snapshot of the two, as if taken long ago.
  fs::rename(Work("KUV/BACKUP/" + first), Work("KUV/BACKUP/20000101000000"));

  EXPECT_EQ(Cli({"backups", "--remove"}).status, 2);
  EXPECT_EQ(Cli({"backups", "--older-than", "x", "--remove"}).status, 2);
  EXPECT_EQ(Cli({"list", "--older-than", "1", "--remove"}).status, 2);
  EXPECT_EQ(Cli({"restore", "only-one"}).status, 2);
  EXPECT_EQ(Cli({"backups", "--older-than", "1", "--remove"}).status, 1);  // not asked: Cancel

  CliOutcome removed = Cli({"--yes", "backups", "--older-than", "1", "--remove"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_NE(removed.err.find("バックアップを 1 個削除し、2 バイト を空けました。"), std::string::npos)
      << removed.err;
  CliOutcome left = Cli({"backups"});
  EXPECT_EQ(std::count(left.out.begin(), left.out.end(), '\n'), 1);
}

// The real ruduvive-cli's restore killed just before each of its OS calls in turn, of a
// held row (into its work copy) and of a free file (over its source), until a run makes
// fewer calls than the kill waits for and ends by itself. After each kill the next start
// of a command that changes files mends what it left; then the version brought back and
// the version it replaces are each whole somewhere (the source, the work copy or a
// snapshot), no shared file is read-only without a row or a holder record, the include
// file reads whole with a work copy for each row, and no temporary or probe name is left.
class KilledRestoreTest : public BackupsCliTest {
 protected:
  struct Kind {
    bool held;            // taken in again, so that the restore goes into the work copy
    std::string current;  // what the restore replaces
  };

  // Kills the restore of `snapshot` at each call; `kind` says what stands before it.
  void KillAtEachCall(const std::string& snapshot, const Kind& kind) {
    const TempFolder before;
    CopyTree(work_.path(), before.path());
    int nth = 1;
    for (;; ++nth) {
      SCOPED_TRACE("killed at call " + std::to_string(nth));
      ClearFolder(work_.path());
      CopyTree(before.path(), work_.path());
      CliOutcome restore = Cli({"--yes", "restore", snapshot, "plan.txt"}, nth);
      if (!restore.killed) {
        EXPECT_EQ(restore.status, 0) << restore.err;
        break;
      }
      CliOutcome next = Cli({"discard", "none"});  // no row has that name
      ASSERT_EQ(next.status, 4) << next.err;
      ExpectNothingLost(kind);
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(nth, 20) << "the restore made hardly any calls";
    EXPECT_EQ(ReadFile(kind.held ? Work("KUV/plan.txt") : Share("plan.txt")), "v1");
    ExpectNothingLost(kind);
  }

 private:
  void ExpectNothingLost(const Kind& kind) {
    const std::vector<std::string> kept = KeptVersions();
    for (const std::string& version : {std::string("v1"), kind.current}) {
      EXPECT_NE(std::find(kept.begin(), kept.end(), version), kept.end())
          << "\"" << version << "\" is nowhere";
    }
    EXPECT_TRUE(fs::exists(Share("plan.txt")));
    const std::vector<IncludeEntry> rows = RowsOfIncludeFile();
    EXPECT_EQ(rows.size(), kind.held ? 1u : 0u);
    for (const IncludeEntry& row : rows) EXPECT_TRUE(fs::exists(Work("KUV/" + row.fileName)));
    for (const auto& entry : fs::directory_iterator(work_.path() / "share")) {
      const std::string path = entry.path().string();
      if (!entry.is_regular_file() || platform::IsWritable(path)) continue;
      const bool listed = std::any_of(rows.begin(), rows.end(), [&](const IncludeEntry& row) {
        return row.sourceFolder + row.fileName == path;
      });
      EXPECT_TRUE(listed || fs::exists(HolderRecordPath(path))) << path << " is marked for nobody";
    }
    for (const auto& entry : fs::recursive_directory_iterator(work_.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".ren"))
          << entry.path() << " is left";
    }
  }

  // The contents of plan.txt wherever the desk keeps a version of it.
  std::vector<std::string> KeptVersions() const {
    std::vector<std::string> kept;
    for (const std::string& path : {Share("plan.txt"), Work("KUV/plan.txt")}) {
      if (fs::is_regular_file(path)) kept.push_back(ReadFile(path));
    }
    for (const auto& snapshot : fs::directory_iterator(work_.path() / "KUV" / "BACKUP")) {
      if (fs::is_regular_file(snapshot.path() / "plan.txt")) {
        kept.push_back(ReadFile((snapshot.path() / "plan.txt").string()));
      }
    }
    return kept;
  }

  // The rows as the include file holds them; a file that does not read whole fails.
  std::vector<IncludeEntry> RowsOfIncludeFile() const {
    CurrentDirectoryGuard inWork(work_.path());
    std::optional<ReadOutcome> read = ReadIncludeFile();
    EXPECT_TRUE(read.has_value() && !read->lastIncomplete) << "the include file is torn";
    return read ? read->entries : std::vector<IncludeEntry>{};
  }

  // Everything in `folder` as it is, marks and exact times included.
  static void CopyTree(const fs::path& from, const fs::path& to) {
    ASSERT_EQ(RunForOutput({"cp", "-a", (from / ".").string(), to.string()}), "");
  }
  static void ClearFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  }
};

TEST_F(KilledRestoreTest, OfAHeldRowAtEachCallLosesNothing) {
  const std::string snapshot = ReturnedOnce();
  ASSERT_EQ(Cli({"take-in", "share/plan.txt"}).status, 0);
  WriteFile(Work("KUV/plan.txt"), "edit");
  KillAtEachCall(snapshot, {true, "edit"});
  EXPECT_EQ(ReadFile(Share("plan.txt")), "v2!");
  EXPECT_FALSE(platform::IsWritable(Share("plan.txt")));
}

TEST_F(KilledRestoreTest, OverAFreeSourceAtEachCallLosesNothing) {
  const std::string snapshot = ReturnedOnce();
  KillAtEachCall(snapshot, {false, "v2!"});
  EXPECT_TRUE(platform::IsWritable(Share("plan.txt")));
}

}  // namespace
}  // namespace ruduvive::testing
