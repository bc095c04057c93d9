// The terminal's backups and restore commands, end to end through the real ruduvive-cli,
// and the terminal's restore killed at random calls of its own.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_mode.h"
#include "support/files.h"
#include "support/posix/child_process.h"
#include "support/posix/killed_command.h"
#include "support/temp_folder.h"
#include "ui/cli/cli.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

struct CliOutcome {
  int status = -1;
  std::string out, err;
};

class BackupsCliTest : public ::testing::Test {
 protected:
  BackupsCliTest() {
    fs::create_directory(work_.path() / "share");
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }

  CliOutcome Cli(const std::vector<std::string>& arguments) {
    const std::string out = runtime_.File("out"), err = runtime_.File("err");
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work_.path().c_str()) != 0) _exit(120);
      alarm(120);
      freopen("/dev/null", "r", stdin);
      freopen(out.c_str(), "w", stdout);
      freopen(err.c_str(), "w", stderr);
      ExecInChild(RUDUVIVE_CLI_PATH, arguments);
    }
    CliOutcome run;
    run.status = ExitStatusOf(pid);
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

// Killed at random calls of its own, the restore leaves the shared file whole under its
// name, in one of its two versions, with its mark as it was (none).
TEST_F(BackupsCliTest, ARestoreKilledAtRandomCallsLosesNothing) {
  const std::string snapshot = ReturnedOnce();
  ASSERT_EQ(chdir(work_.path().c_str()), 0);
  auto command = [&] { ruduvive::cli::RunCli({"--yes", "restore", snapshot, "plan.txt"}); };
  const int calls = CallsMadeBy(command);
  ASSERT_GT(calls, 10);
  WriteFile(Share("plan.txt"), "v2!");
  std::mt19937 random(std::random_device{}());
  for (int kill = 0; kill < 12; ++kill) {
    const int nth = std::uniform_int_distribution<int>(1, calls)(random);
    SCOPED_TRACE("killed at call " + std::to_string(nth) + " of " + std::to_string(calls));
    KilledAtCall(nth, command);
    // The next start of a command that changes files mends what the kill left (list
    // only reads); no row has that name.
    CliOutcome next = Cli({"discard", "none"});
    EXPECT_EQ(next.status, 4) << next.err;
    ASSERT_TRUE(fs::exists(Share("plan.txt")));
    const std::string content = ReadFile(Share("plan.txt"));
    EXPECT_TRUE(content == "v1" || content == "v2!") << content;
    EXPECT_TRUE(platform::IsWritable(Share("plan.txt")));
    EXPECT_FALSE(fs::exists(Share("plan.txtkuvname.ren")));
    WriteFile(Share("plan.txt"), "v2!");
  }
}

}  // namespace
}  // namespace ruduvive::testing
