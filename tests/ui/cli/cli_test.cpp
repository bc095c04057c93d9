// End-to-end runs of the real ruduvive-cli in a temporary working folder: exit status,
// the message blocks on standard error, the files on disk.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_mode.h"
#include "platform/instance_guard.h"
#include "ops/texts/open_commands_texts.h"
#include "support/posix/child_process.h"
#include "support/recording_desktop.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

const std::string kNotices =
    "notice\n./KUVフォルダが見つからないので作成しました。\n"
    "notice\n./KUV/BACKUPフォルダが見つからないので作成しました。\n"
    "notice\n./include.txtファイルが見つからないので作成しました。\n";

class CliTest : public ::testing::Test {
 public:
  CliTest() {
    fs::create_directory(work_.path() / "share");
    // Each test has its own instance lock, so that tests may run side by side.
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }

  // Runs ruduvive-cli in the working folder with standard input not a terminal; with a
  // limit, no file it writes may grow beyond that many bytes (as on a full disk).
  CliRun Cli(std::vector<std::string> arguments, const std::string& path = "",
             rlim_t fileSizeLimit = RLIM_INFINITY) {
    return CliRunning(RUDUVIVE_CLI_PATH, std::move(arguments), path, fileSizeLimit);
  }

  // The same, as the unprivileged user 65534.
  CliRun CliAsNobody(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = AsNobody({RUDUVIVE_CLI_PATH});
    command.insert(command.end(), arguments.begin(), arguments.end());
    return CliRunning("/usr/bin/setpriv", {command.begin() + 1, command.end()});
  }

  CliRun CliRunning(const std::string& program, std::vector<std::string> arguments,
                    const std::string& path = "", rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::string outFile = runtime_.File("out"), errFile = runtime_.File("err");
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work_.path().c_str()) != 0) _exit(120);
      setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
      unsetenv("DISPLAY");
      if (!path.empty()) setenv("PATH", path.c_str(), 1);
      // A program that hangs ends by the alarm, which the test reports as no exit.
      alarm(120);
      // SIGXFSZ keeps its default action: the program must not die of the limit.
      if (fileSizeLimit != RLIM_INFINITY) {
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      int in = open("/dev/null", O_RDONLY);
      int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      ExecInChild(program, arguments);
    }
    CliRun run;
    run.status = ExitStatusOf(pid);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
  }

  // Runs ruduvive-cli with a terminal as standard input, on which `typed` is typed.
  int CliOnTerminal(std::vector<std::string> arguments, const std::string& typed) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -2;
    std::string slave = ptsname(master);
    std::string errFile = runtime_.File("err");
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      int in = open(slave.c_str(), O_RDWR);
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || chdir(work_.path().c_str()) != 0) _exit(120);
      dup2(in, 0);
      dup2(err, 1);
      dup2(err, 2);
      ExecInChild(RUDUVIVE_CLI_PATH, arguments);
    }
    if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return -3;
    return WaitDrainingTerminal(pid, master);
  }

  // Waits for the program on the terminal `master` to end, draining the terminal's echo
  // meanwhile so that it never blocks; closes the terminal. Its exit status, or -1.
  static int WaitDrainingTerminal(pid_t pid, int master) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      pollfd readable{master, POLLIN, 0};
      char buffer[256];
      if (poll(&readable, 1, 20) > 0 && read(master, buffer, sizeof buffer) < 0) usleep(1000);
    }
    close(master);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Work(const std::string& relative) const { return work_.File(relative); }

  // The working area as a desk leaves it, made without one, so that no notice of its
  // making comes into the comparisons.
  void MakeArea() {
    fs::create_directories(work_.path() / "KUV" / "BACKUP");
    WriteFile(Work("include.txt"), "");
  }
  std::string Share() const { return work_.File("share") + "/"; }

  // A working area with one file taken in; its messages are gone.
  void TakenIn(const std::string& name, const std::string& content) {
    WriteFile(Share() + name, content);
    CliRun run = Cli({"take-in", "share/" + name});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  TempFolder work_;
  TempFolder runtime_;
  // What a case's setup keeps alive until the test ends (a lock's holder, a desktop).
  std::vector<std::shared_ptr<void>> kept_;
};

// The commands that only read find no list and create nothing; the first that changes
// files creates the area and tells so.
TEST_F(CliTest, OnlyAChangingCommandCreatesTheAreaAndTellsSo) {
  for (const char* reading : {"list", "status"}) {
    CliRun run = Cli({reading});
    EXPECT_EQ(run.status, 0) << reading;
    EXPECT_EQ(run.out + run.err, "") << reading;
  }
  EXPECT_FALSE(fs::exists(Work("KUV")));
  EXPECT_FALSE(fs::exists(Work("include.txt")));

  WriteFile(Share() + "a.txt", "a");
  CliRun run = Cli({"-q", "take-in", "share/a.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, kNotices);
  EXPECT_TRUE(fs::is_directory(work_.path() / "KUV" / "BACKUP"));
}

TEST_F(CliTest, TakeInOfMixedItemsTakesTheGoodOnesAndSaysWhatBecameOfEach) {
  WriteFile(Share() + "good.txt", "good");
  fs::create_directory(work_.path() / "share" / "folder");

  CliRun run = Cli({"take-in", "share/good.txt", "share/folder", "share/missing.txt"});

  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err, kNotices +
                         "error\nfolder\nフォルダは入れられません。\n"
                         "error\nmissing.txt\nファイルが見つからないため、取り込みを拒否します。\n"
                         "ruduvive-cli: " + Share() + " から good.txt を取り込みました\n"
                         "ruduvive-cli: folder: 拒否しました\n"
                         "ruduvive-cli: missing.txt: 拒否しました\n");
  EXPECT_EQ(ReadFile(Work("KUV/good.txt")), "good");
  EXPECT_FALSE(platform::IsWritable(Share() + "good.txt"));

  CliRun list = Cli({"list"});
  EXPECT_EQ(list.status, 0);
  ASSERT_EQ(list.out.substr(0, list.out.find('\t', 9) + 1), "good.txt\t" + Share() + "\t");
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 1);
}

// The plain list passes the file's lines on as they are: line ends of either kind, names
// with spaces and Japanese, an incomplete last entry with its missing columns empty.
TEST_F(CliTest, ListPassesEachEntryOfTheFileOnAsOneLine) {
  fs::create_directories(Work("KUV/BACKUP"));
  WriteFile(Work("include.txt"),
            "a.txt\n/x/\n2026/01/01 10:00\n"
            "計画 b.txt\r\n/y z/\r\n2026/01/02 10:00\r\n"
            "c.txt\n/z/");

  CliRun run = Cli({"list"});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "a.txt\t/x/\t2026/01/01 10:00\n"
            "計画 b.txt\t/y z/\t2026/01/02 10:00\n"
            "c.txt\t/z/\t\n");
}

// Files copied in one batch and probed after it: the one held open is refused at its
// probe, and each path still gets its own outcome, in its order.
TEST_F(CliTest, TakeInOfABatchTellsTheOutcomeOfEachPath) {
  for (const char* name : {"a.txt", "held.txt", "c.txt"}) WriteFile(Share() + name, name);
  ReadyChild holder(HoldOpen(Share() + "held.txt", "<"));
  ASSERT_TRUE(holder.ready());

  CliRun run = Cli({"take-in", "share/a.txt", "share/held.txt", "share/c.txt"});

  EXPECT_EQ(run.status, 5) << run.err;
  const std::string said = run.err.substr(run.err.find("ruduvive-cli: "));
  EXPECT_EQ(said, "ruduvive-cli: " + Share() + " から a.txt を取り込みました\n"
                  "ruduvive-cli: held.txt: 拒否しました\n"
                  "ruduvive-cli: " + Share() + " から c.txt を取り込みました\n");
  EXPECT_FALSE(platform::IsWritable(Share() + "a.txt"));
  EXPECT_TRUE(platform::IsWritable(Share() + "held.txt"));
  EXPECT_FALSE(platform::IsWritable(Share() + "c.txt"));
  EXPECT_FALSE(fs::exists(Work("KUV/held.txt")));
}

// The include file could not be rewritten: not a success.
TEST_F(CliTest, TakeInWhoseListCannotBeSavedIsRefused) {
  WriteFile(Share() + "s.txt", "1");
  MakeArea();

  CliRun run = Cli({"take-in", "share/s.txt"}, "", 8);

  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(ReadFile(Work("include.txt")), "");
}

// A file-size limit stops the copy as a full disk would: the copy-failure message, no
// partial work copy, the source untouched and writable; never a silent death.
TEST_F(CliTest, TakeInBeyondTheFileSizeLimitIsRefusedLikeAFullDisk) {
  WriteFile(Share() + "big.bin", std::string(200 * 1024, 'b'));
  MakeArea();

  CliRun run = Cli({"take-in", "share/big.bin"}, "", 64 * 1024);

  EXPECT_EQ(run.status, 5) << run.err;
  // The system's reason first, naming the file it failed on.
  const std::string reason = "ruduvive-cli: ./KUV/big.bin: ";
  ASSERT_EQ(run.err.rfind(reason, 0), 0u) << run.err;
  const std::size_t reasonEnd = run.err.find('\n') + 1;
  EXPECT_NE(run.err.substr(0, reasonEnd).find("File too large"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.substr(reasonEnd), "error\nbig.bin\nファイル取り込みに失敗しました。\n"
                                       "ruduvive-cli: big.bin: 拒否しました\n");
  EXPECT_TRUE(fs::is_empty(work_.path() / "KUV" / "BACKUP"));
  EXPECT_EQ(std::distance(fs::directory_iterator(work_.path() / "KUV"), fs::directory_iterator()), 1);
  EXPECT_TRUE(platform::IsWritable(Share() + "big.bin"));
  EXPECT_EQ(ReadFile(Work("include.txt")), "");
}

// A FIFO in the include file's place made every command wait forever for a writer,
// holding the per-user lock; a link carried the saves elsewhere. Both stop at once.
TEST_F(CliTest, IncludeFileThatIsAFifoOrALinkStopsAtOnce) {
  MakeArea();
  WriteFile(Work("elsewhere.txt"), "");
  for (bool fifo : {true, false}) {
    fs::remove(Work("include.txt"));
    if (fifo) {
      ASSERT_EQ(mkfifo(Work("include.txt").c_str(), 0644), 0);
    } else {
      fs::create_symlink(Work("elsewhere.txt"), Work("include.txt"));
    }

    CliRun run = Cli({"list"});

    EXPECT_EQ(run.status, 255) << "fifo: " << fifo;
    EXPECT_EQ(run.err, "error\n./include.txt\n"
                       "インクルードファイルが通常のファイルではありません（リンクやパイプなど）。\n"
                       "危険ですので強制終了します。\n");
  }
}

TEST_F(CliTest, ReturnIsDeclinedWithoutAnswerAndDoneWithYes) {
  TakenIn("plan.txt", "shared");
  const std::string question =
      "warning\nplan.txt\nインクルードしたファイルと上書きターゲットファイルの更新日時が同じです。\n"
      "上書きをしても本当にいいのですか？\n";

  CliRun declined = Cli({"return", "plan.txt"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_EQ(declined.err, question);
  EXPECT_TRUE(fs::exists(Work("KUV/plan.txt")));

  CliRun done = Cli({"--yes", "return", "plan.txt"});
  EXPECT_EQ(done.status, 0);
  const std::string snapshot = "./KUV/BACKUP/" + fs::directory_iterator(work_.path() / "KUV" / "BACKUP")->path().filename().string() + "/";
  EXPECT_EQ(done.err, question + "ruduvive-cli: plan.txt を " + Share() +
                          " に返しました (バックアップ: " + snapshot + ")\n");
  EXPECT_EQ(ReadFile(Work(snapshot.substr(2) + "plan.txt")), "shared");
  EXPECT_FALSE(fs::exists(Work("KUV/plan.txt")));
  EXPECT_TRUE(platform::IsWritable(Share() + "plan.txt"));
  EXPECT_EQ(ReadFile(Work("include.txt")), "");
}

TEST_F(CliTest, DiscardFollowsTheAnswerOption) {
  TakenIn("d.txt", "shared");
  const std::string question = "question\nd.txt\nこのインクルードしたファイルを消去します。\nよろしいですか？\n";

  CliRun declined = Cli({"discard", "--no", "d.txt"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_EQ(declined.err, question);

  CliRun done = Cli({"discard", "d.txt", "--yes"});
  EXPECT_EQ(done.status, 0);
  const std::string snapshot = "./KUV/BACKUP/" + fs::directory_iterator(work_.path() / "KUV" / "BACKUP")->path().filename().string() + "/";
  EXPECT_EQ(done.err, question + "ruduvive-cli: d.txt を消去しました (バックアップ: " + snapshot + ")\n");

  // Quiet, the line of what was done is not there; verbose, the steps come before it.
  TakenIn("e.txt", "shared");
  CliRun quiet = Cli({"-q", "--yes", "discard", "e.txt"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "question\ne.txt\nこのインクルードしたファイルを消去します。\nよろしいですか？\n");
  TakenIn("f.txt", "shared");
  CliRun verbose = Cli({"-v", "--yes", "discard", "f.txt"});
  EXPECT_EQ(verbose.status, 0);
  EXPECT_NE(verbose.err.find("ruduvive-cli: ./KUV/f.txt を誰も使っていないか確かめます"), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("ruduvive-cli: " + Share() + "f.txt を書き込めるように戻します\n"), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("\nruduvive-cli: f.txt を消去しました (バックアップ: "), std::string::npos) << verbose.err;
  EXPECT_FALSE(fs::exists(Work("KUV/d.txt")));
  EXPECT_TRUE(platform::IsWritable(Share() + "d.txt"));
}

TEST_F(CliTest, ListAsJsonHasEveryRowItsSourceItsTakeInTimeAndWhetherItsWorkCopyIsThere) {
  EXPECT_EQ(Cli({"list", "--json"}).out, "[]\n");
  TakenIn("say \"hi\".txt", "1");
  TakenIn("計画.txt", "2");
  fs::remove(Work("KUV/計画.txt"));

  CliRun tabs = Cli({"list"});
  CliRun json = Cli({"--json", "list"});

  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "");
  // The last column of each line of the tab-separated form.
  std::vector<std::string> times;
  std::istringstream lines(tabs.out);
  for (std::string line; std::getline(lines, line);) {
    times.push_back(line.substr(line.rfind('\t') + 1));
  }
  ASSERT_EQ(times.size(), 2u) << tabs.out;
  // The take-in times, as the rows' own lines of the output give them.
  std::vector<std::string> takenIn;
  for (size_t at = 0; (at = json.out.find("\"takenIn\": \"", at)) != std::string::npos;) {
    at += 12;
    takenIn.push_back(json.out.substr(at, json.out.find('"', at) - at));
  }
  ASSERT_EQ(takenIn.size(), 2u) << json.out;
  for (const std::string& time : takenIn) {
    // 2027-01-02T15:27:21+00:00, the offset being the local one
    EXPECT_EQ(time.size(), 25u) << time;
    EXPECT_EQ(time.substr(10, 1) + time.substr(22, 1), "T:") << time;
    EXPECT_TRUE(time[19] == '+' || time[19] == '-') << time;
  }
  EXPECT_EQ(json.out,
            "[\n"
            "  {\"name\": \"say \\\"hi\\\".txt\", \"sourceFolder\": \"" + Share() +
                "\", \"sourcePath\": \"" + Share() + "say \\\"hi\\\".txt" +
                "\", \"modifiedText\": \"" + times[0] + "\", \"takenIn\": \"" + takenIn[0] +
                "\", \"workCopyPresent\": true},\n"
            "  {\"name\": \"計画.txt\", \"sourceFolder\": \"" + Share() +
                "\", \"sourcePath\": \"" + Share() + "計画.txt" +
                "\", \"modifiedText\": \"" + times[1] + "\", \"takenIn\": \"" + takenIn[1] +
                "\", \"workCopyPresent\": false}\n"
            "]\n");
}

TEST_F(CliTest, HelpAndVersionPrintOnStandardOutputAndTouchNothing) {
  CliRun version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ruduvive-cli " RUDUVIVE_VERSION "\n");
  CliRun help = Cli({"list", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("使い方: ruduvive-cli ", 0), 0u) << help.out;
  EXPECT_EQ(version.err + help.err, "");
  EXPECT_FALSE(fs::exists(Work("KUV")));
}

// The help and the usage errors speak the user's language, read from the environment as
// gettext reads it; the option and command names stay as they are typed.
TEST_F(CliTest, HelpAndUsageErrorsSpeakTheUsersLanguage) {
  const struct {
    const char* lang;
    const char* language;  // LANGUAGE, or null for none
    std::string usage, exitStatus, unknownCommand;
  } cases[] = {
      {"ja_JP.UTF-8", nullptr, "使い方: ruduvive-cli ", "\n終了ステータス:\n  0    完了\n",
       "ruduvive-cli: 不明なコマンドです: bogus\n使い方: ruduvive-cli "},
      {"en_US.UTF-8", "ja", "使い方: ruduvive-cli ", "\n終了ステータス:\n", "不明なコマンドです"},
      {"C", nullptr, "usage: ruduvive-cli ", "\nExit status:\n  0    done\n",
       "ruduvive-cli: unknown command: bogus\nusage: ruduvive-cli "},
      {"C", "ja", "usage: ruduvive-cli ", "\nExit status:\n", "unknown command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("LANG=") + c.lang + " LANGUAGE=" + (c.language ? c.language : "-"));
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    if (c.language) setenv("LANGUAGE", c.language, 1); else unsetenv("LANGUAGE");
    CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(c.usage, 0), 0u) << help.out;
    EXPECT_NE(help.out.find(c.exitStatus), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  take-in PATH...        "), std::string::npos) << help.out;
    CliRun refused = Cli({"bogus"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(c.unknownCommand), std::string::npos) << refused.err;
  }
  EXPECT_FALSE(fs::exists(Work("KUV")));
}

class CliRowCommandTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliRowCommandTest, UnknownNameIsSaidToBeNotInTheList) {
  TakenIn("a.txt", "a");
  CliRun run = Cli({GetParam(), "A.txt"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "error\nA.txt\nこの名前のファイルはリストにありません。\n");
  EXPECT_TRUE(fs::exists(Work("KUV/a.txt")));
}

INSTANTIATE_TEST_SUITE_P(Commands, CliRowCommandTest,
                         ::testing::Values("return", "discard", "open", "open-with",
                                           "open-folder"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

struct UsageError {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const UsageError& c, std::ostream* out) { *out << c.name; }

class CliUsageTest : public CliTest, public ::testing::WithParamInterface<UsageError> {};

TEST_P(CliUsageTest, UsageErrorsExitTwoAndTouchNothing) {
  CliRun run = Cli(GetParam().arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("ruduvive-cli: ", 0), 0u) << run.err;
  EXPECT_FALSE(fs::exists(Work("KUV")));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsageTest,
    ::testing::Values(UsageError{"None", {}}, UsageError{"UnknownCommand", {"frobnicate"}},
                      UsageError{"NameMissing", {"return"}},
                      UsageError{"TwoNames", {"return", "a", "b"}},
                      UsageError{"PathMissing", {"take-in"}},
                      UsageError{"ListWithAnArgument", {"list", "extra"}},
                      UsageError{"YesAndNo", {"--yes", "--no", "list"}},
                      UsageError{"UnknownOption", {"--force", "list"}},
                      UsageError{"JsonWithARowCommand", {"--json", "return", "a"}},
                      UsageError{"WaitWithoutTakeIn", {"--wait", "list"}},
                      UsageError{"WaitNotSeconds", {"take-in", "--wait=soon", "a"}},
                      UsageError{"WatchWithoutWho", {"--watch", "list"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each command into each exit status it can end with (Ctrl-C, 130, on a terminal in
// terminal_progress_test.py): the table of the manual and the help, held true.
struct StatusCase {
  const char* name;
  std::vector<std::string> arguments;
  void (*setup)(CliTest& t);
  int status;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class CliExitStatusTest : public CliTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CliExitStatusTest, CommandEndsWithItsStatus) {
  const StatusCase& c = GetParam();
  c.setup(*this);
  CliRun run = Cli(c.arguments);
  EXPECT_EQ(run.status, c.status) << run.err;
}

void Nothing(CliTest&) {}
void Taken(CliTest& t) { t.TakenIn("f.txt", "shared"); }
// A lock on the working area as a running desk holds it.
void Held(CliTest& t) {
  Taken(t);
  t.kept_.push_back(std::make_shared<ReadyChild>(HoldFlock(t.Work("kuvlock.lck"))));
}
void SourceIsAFolder(CliTest& t) {
  Taken(t);
  platform::SetWritable(t.Share() + "f.txt");
  fs::remove(t.Share() + "f.txt");
  fs::create_directory(t.Share() + "f.txt");
}
void SourceGone(CliTest& t) {
  Taken(t);
  platform::SetWritable(t.Share() + "f.txt");
  fs::remove(t.Share() + "f.txt");
}
void SourceFolderGone(CliTest& t) {
  SourceGone(t);
  fs::remove_all(t.Work("share"));
}
// The backup folder cannot be made: no snapshot's log can be written.
void BackupFolderIsAFile(CliTest& t) {
  Taken(t);
  fs::remove_all(t.Work("KUV/BACKUP"));
  WriteFile(t.Work("KUV/BACKUP"), "");
}
void ListIsAFifo(CliTest& t) {
  t.MakeArea();
  fs::remove(t.Work("include.txt"));
  mkfifo(t.Work("include.txt").c_str(), 0644);
}
void FreshSource(CliTest& t) {
  t.MakeArea();
  WriteFile(t.Share() + "f.txt", "new");
}
void TakenWithDesktop(CliTest& t) {
  Taken(t);
  auto desktop = std::make_shared<RecordingDesktop>(t.runtime_.path());
  desktop->Apply();
  t.kept_.push_back(desktop);
}
// A desktop whose program fails at once, as a file manager without a display does.
void TakenWithFailingDesktop(CliTest& t) {
  Taken(t);
  auto desktop = std::make_shared<RecordingDesktop>(t.runtime_.path(),
                                                    "text/plain;inode/directory;", 1);
  desktop->Apply();
  t.kept_.push_back(desktop);
}
// A desktop with a program for text files only: nothing for pictures or folders.
void TakenWithPictureDesktop(CliTest& t) {
  t.TakenIn("f.png", "png");
  auto desktop = std::make_shared<RecordingDesktop>(t.runtime_.path(), "text/plain;");
  desktop->Apply();
  t.kept_.push_back(desktop);
}
// f.txt returned once: its snapshot, under the fixed name 20000101000000 (a day long
// past), holds "shared"; no row is left.
void Returned(CliTest& t) {
  Taken(t);
  WriteFile(t.Work("KUV/f.txt"), "edited");
  fs::last_write_time(t.Work("KUV/f.txt"),
                      fs::last_write_time(t.Work("KUV/f.txt")) + std::chrono::hours(1));
  ASSERT_EQ(t.Cli({"--yes", "return", "f.txt"}).status, 0);
  for (const auto& snapshot : fs::directory_iterator(t.Work("KUV/BACKUP"))) {
    fs::rename(snapshot.path(), t.Work("KUV/BACKUP/20000101000000"));
  }
}
void ReturnedAndHeld(CliTest& t) {
  Returned(t);
  t.kept_.push_back(std::make_shared<ReadyChild>(HoldFlock(t.Work("kuvlock.lck"))));
}
// Returned, then taken in again: a restore goes into the work copy.
void ReturnedAndTakenAgain(CliTest& t) {
  Returned(t);
  ASSERT_EQ(t.Cli({"take-in", "share/f.txt"}).status, 0);
}
// Returned twice: the older snapshot, 20000101000000, is one that pruning removes.
void ReturnedTwice(CliTest& t) {
  ReturnedAndTakenAgain(t);
  WriteFile(t.Work("KUV/f.txt"), "edited again");
  fs::last_write_time(t.Work("KUV/f.txt"),
                      fs::last_write_time(t.Work("KUV/f.txt")) + std::chrono::hours(2));
  ASSERT_EQ(t.Cli({"--yes", "return", "f.txt"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliExitStatusTest,
    ::testing::Values(
        StatusCase{"ListDone", {"list"}, Taken, 0},
        StatusCase{"ListUsage", {"list", "f.txt"}, Nothing, 2},
        StatusCase{"ListBesideADesk", {"list"}, Held, 0},
        StatusCase{"ListFatal", {"list"}, ListIsAFifo, 255},
        StatusCase{"StatusDone", {"status", "f.txt"}, Taken, 0},
        StatusCase{"StatusUsage", {"status", "--yes", "--no"}, Nothing, 2},
        StatusCase{"StatusNotInList", {"status", "f.txt", "g.txt"}, Taken, 4},
        StatusCase{"TakeInDone", {"take-in", "share/f.txt"}, FreshSource, 0},
        StatusCase{"TakeInUsage", {"take-in"}, Nothing, 2},
        StatusCase{"TakeInHeld", {"take-in", "share/f.txt"}, Held, 3},
        StatusCase{"TakeInRefused", {"take-in", "share"}, Nothing, 5},
        StatusCase{"TakeInFatal", {"take-in", "share/f.txt"}, ListIsAFifo, 255},
        // A file nobody holds is taken in at once; a refusal for anything but a hold ends
        // the command without a wait.
        StatusCase{"TakeInWaitDone", {"take-in", "--wait", "share/f.txt"}, FreshSource, 0},
        StatusCase{"TakeInWaitRefused", {"take-in", "--wait", "share"}, Nothing, 5},
        StatusCase{"ReturnDone", {"--yes", "return", "f.txt"}, Taken, 0},
        StatusCase{"ReturnDeclined", {"return", "f.txt"}, Taken, 1},
        StatusCase{"ReturnUsage", {"return"}, Nothing, 2},
        StatusCase{"ReturnHeld", {"--yes", "return", "f.txt"}, Held, 3},
        StatusCase{"ReturnNotInList", {"--yes", "return", "g.txt"}, Taken, 4},
        StatusCase{"ReturnRefused", {"--yes", "return", "f.txt"}, SourceIsAFolder, 5},
        StatusCase{"ReturnSourceGoneDeclined", {"return", "f.txt"}, SourceGone, 1},
        StatusCase{"ReturnFatal", {"--yes", "return", "f.txt"}, BackupFolderIsAFile, 255},
        StatusCase{"DiscardDone", {"--yes", "discard", "f.txt"}, Taken, 0},
        StatusCase{"DiscardDeclined", {"discard", "f.txt"}, Taken, 1},
        StatusCase{"DiscardUsage", {"discard", "f.txt", "g.txt"}, Nothing, 2},
        StatusCase{"DiscardHeld", {"--yes", "discard", "f.txt"}, Held, 3},
        StatusCase{"DiscardNotInList", {"--yes", "discard", "g.txt"}, Taken, 4},
        StatusCase{"DiscardRefused", {"--yes", "discard", "f.txt"}, SourceGone, 5},
        StatusCase{"DiscardFatal", {"--yes", "discard", "f.txt"}, BackupFolderIsAFile, 255},
        StatusCase{"OpenDone", {"open", "f.txt"}, TakenWithDesktop, 0},
        StatusCase{"OpenUsage", {"open"}, Nothing, 2},
        StatusCase{"OpenHeld", {"open", "f.txt"}, Held, 3},
        StatusCase{"OpenNotInList", {"open", "g.txt"}, Taken, 4},
        StatusCase{"OpenRefused", {"open", "f.png"}, TakenWithPictureDesktop, 5},
        StatusCase{"OpenProgramFailed", {"open", "f.txt"}, TakenWithFailingDesktop, 5},
        StatusCase{"OpenWithUsage", {"open-with"}, Nothing, 2},
        StatusCase{"OpenWithHeld", {"open-with", "f.txt"}, Held, 3},
        StatusCase{"OpenWithNotInList", {"open-with", "g.txt"}, Taken, 4},
        StatusCase{"OpenWithRefused", {"open-with", "f.txt"}, Taken, 5},
        StatusCase{"OpenFolderDone", {"open-folder", "f.txt"}, TakenWithDesktop, 0},
        StatusCase{"OpenFolderUsage", {"open-folder"}, Nothing, 2},
        StatusCase{"OpenFolderHeld", {"open-folder", "f.txt"}, Held, 3},
        StatusCase{"OpenFolderNotInList", {"open-folder", "g.txt"}, Taken, 4},
        StatusCase{"OpenFolderFatal", {"open-folder", "f.txt"}, SourceFolderGone, 255},
        StatusCase{"OpenFolderProgramFailed", {"open-folder", "f.txt"}, TakenWithFailingDesktop, 5},
        StatusCase{"OpenBackupDone", {"open-backup"}, TakenWithDesktop, 0},
        StatusCase{"OpenBackupUsage", {"open-backup", "f.txt"}, Nothing, 2},
        StatusCase{"OpenBackupHeld", {"open-backup"}, Held, 3},
        StatusCase{"OpenBackupFatal", {"open-backup"}, TakenWithPictureDesktop, 255},
        StatusCase{"OpenBackupProgramFailed", {"open-backup"}, TakenWithFailingDesktop, 5},
        StatusCase{"BackupsDone", {"backups", "f.txt"}, Returned, 0},
        StatusCase{"BackupsUsage", {"backups", "f.txt", "g.txt"}, Nothing, 2},
        StatusCase{"BackupsBesideADesk", {"backups"}, ReturnedAndHeld, 0},
        StatusCase{"PruneDone", {"--yes", "backups", "--older-than", "1", "--remove"},
                   ReturnedTwice, 0},
        StatusCase{"PruneNothingOlder", {"--yes", "backups", "--older-than", "1", "--remove"},
                   Returned, 0},
        StatusCase{"PruneDeclined", {"backups", "--older-than", "1", "--remove"}, ReturnedTwice, 1},
        StatusCase{"PruneUsage", {"backups", "--remove"}, Nothing, 2},
        StatusCase{"PruneHeld", {"--yes", "backups", "--older-than", "1", "--remove"},
                   ReturnedAndHeld, 3},
        StatusCase{"RestoreDone", {"--yes", "restore", "20000101000000", "f.txt"}, Returned, 0},
        StatusCase{"RestoreDeclined", {"restore", "20000101000000", "f.txt"}, Returned, 1},
        StatusCase{"RestoreUsage", {"restore", "20000101000000"}, Nothing, 2},
        StatusCase{"RestoreHeld", {"--yes", "restore", "20000101000000", "f.txt"},
                   ReturnedAndHeld, 3},
        StatusCase{"RestoreRefused", {"--yes", "restore", "20000101000001", "f.txt"}, Returned, 5},
        StatusCase{"RestoreIntoWorkCopyDone", {"--yes", "restore", "20000101000000", "f.txt"},
                   ReturnedAndTakenAgain, 0},
        StatusCase{"RestoreIntoWorkCopyDeclined", {"restore", "20000101000000", "f.txt"},
                   ReturnedAndTakenAgain, 1},
        StatusCase{"RestoreIntoWorkCopyRefused", {"--yes", "restore", "20000101000001", "f.txt"},
                   ReturnedAndTakenAgain, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, SourceFolderGoneIsAFatalStop) {
  TakenIn("f.txt", "f");
  platform::SetWritable(Share() + "f.txt");
  fs::remove_all(work_.path() / "share");

  CliRun run = Cli({"open-folder", "f.txt"});

  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.err, "error\n" + Share() +
                         "\nフォルダが開けません"
                         "\n取り込み先のディレクトリ構造が変わってしまっているようです。"
                         "\n気の毒ですが、地道にディレクトリ構造が変わってしまった理由を"
                         "\n探していくしか方法はありません"
                         "\nプログラムの継続は非常に危険ですので。強制終了します\n");
  EXPECT_NE(ReadFile(Work("include.txt")).find("f.txt"), std::string::npos);
}

// The desktop's program for the type gets the clean absolute path as one argument.
TEST_F(CliTest, OpenHandsTheWorkCopyToItsProgramAsOneArgument) {
  const std::string name = "a b;$(touch pwned)'x.txt";
  TakenIn(name, "content");
  RecordingDesktop desktop(runtime_.path());
  desktop.Apply();

  CliRun run = Cli({"open", name});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "ruduvive-cli: ./KUV/" + name + " を開きました\n");
  // The opener runs apart: waited for as long as a hung one would take to show.
  for (int i = 0; i < 12000 && desktop.Opened().empty(); ++i) usleep(10000);
  ASSERT_EQ(desktop.Opened().size(), 1u);
  EXPECT_EQ(desktop.Opened()[0], (fs::canonical(work_.path()) / "KUV" / name).string());
  EXPECT_FALSE(fs::exists(work_.path() / "pwned"));
}

// A request that finds no program for its path is refused, as the window refuses it.
TEST_F(CliTest, WithNoProgramForThePathTheRequestIsRefused) {
  TakenIn("picture.png", "png");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"open", "picture.png"}, 5, texts::open_commands::WorkCopyWontOpen("./KUV/picture.png")},
      {{"open-folder", "picture.png"}, 255,
       texts::open_commands::SourceFolderWontOpen(Share())},
      {{"open-backup"}, 255,
       texts::open_commands::BackupFolderWontOpen(
           (fs::canonical(work_.path()) / "KUV" / "BACKUP").string(),
           texts::open_commands::kNoProgramOpensFolder)},
  };
  // A desktop with a program for text files only: nothing for pictures or folders.
  RecordingDesktop desktop(runtime_.path(), "text/plain;");
  desktop.Apply();
  for (const auto& c : cases) {
    CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0];
    EXPECT_EQ(run.err, "error\n" + c.message + "\n") << c.arguments[0];
  }
  EXPECT_TRUE(desktop.Opened().empty());
}

TEST_F(CliTest, OpenWithSaysSoWhenNoChooserAnswers) {
  TakenIn("w.txt", "w");
  CliRun run = Cli({"open-with", "w.txt"});
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err,
            "ruduvive-cli: プログラムを選んで開く画面が使えません (デスクトップポータルが応答しません)\n"
            "error\nw.txt\nファイルが開けません\n");
}

// On a terminal the question is asked, and only an explicit yes is OK.
TEST_F(CliTest, OnATerminalOnlyAnExplicitYesIsOk) {
  TakenIn("t.txt", "t");
  // "\x04" ends the input, as Ctrl-D does.
  for (const char* typed : {"n\n", "\n", "yep\n", "\x04"}) {
    EXPECT_EQ(CliOnTerminal({"discard", "t.txt"}, typed), 1) << ::testing::PrintToString(typed);
    EXPECT_NE(ReadFile(runtime_.File("err")).find("続けますか？ [y/N] "), std::string::npos);
    EXPECT_TRUE(fs::exists(Work("KUV/t.txt")));
  }
  for (const char* typed : {" Yes \n", "はい\n"}) {
    EXPECT_EQ(CliOnTerminal({"discard", "t.txt"}, typed), 0) << typed;
    EXPECT_FALSE(fs::exists(Work("KUV/t.txt")));
    TakenIn("t.txt", "t");
  }
}

// The instance lock of another process refuses the start; once that process is
// killed, the lock is gone with it.
TEST_F(CliTest, AnotherRunningInstanceRefusesUntilItIsKilled) {
  pid_t holder = ForkHolder([] {
    return (new platform::InstanceGuard)->state() ==
           platform::InstanceGuard::State::kOnlyInstance;
  });
  ASSERT_GT(holder, 0);

  WriteFile(Share() + "a.txt", "a");
  CliRun refused = Cli({"take-in", "share/a.txt"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err.rfind("error\n", 0), 0u) << refused.err;
  EXPECT_FALSE(fs::exists(Work("KUV")));
  // Reading needs no instance of its own.
  EXPECT_EQ(Cli({"list"}).status, 0);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(Cli({"-q", "take-in", "share/a.txt"}).status, 0);
}

// While a desk holds the working area (here one that waits for an answer on its
// terminal), list and status answer from the include file as it is, and take no lock.
TEST_F(CliTest, ReadingCommandsAnswerBesideARunningDesk) {
  TakenIn("t.txt", "t");
  TakenIn("u.txt", "u");
  ReadyChild holder(HoldFlock(Work("kuvlock.lck")));
  ASSERT_TRUE(holder.ready());
  const std::string before = ReadFile(Work("include.txt"));

  CliRun list = Cli({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << list.out;
  CliRun status = Cli({"status", "u.txt"});
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(status.out, "u.txt\ttaken\n");
  EXPECT_EQ(list.err + status.err, "");
  EXPECT_EQ(ReadFile(Work("include.txt")), before);
  EXPECT_EQ(Cli({"discard", "t.txt"}).status, 3);
}

// What the desk knows of each row now, from its files; a name not in the list is told,
// and outweighs the rows that were found.
TEST_F(CliTest, StatusTellsWhatBecameOfEachRow) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> change;
    const char* words;
    const char* json;
  } cases[] = {
      {"plain.txt", [](const std::string&) {}, "taken",
       "\"taken\": true, \"workCopyEdited\": false, \"sourceGone\": false, \"sourceWritable\": false, \"sourceChanged\": false, \"workCopyMissing\": false"},
      {"edited.txt", [this](const std::string& n) { WriteFile(Work("KUV/" + n), "edited"); },
       "taken edited",
       "\"taken\": true, \"workCopyEdited\": true, \"sourceGone\": false, \"sourceWritable\": false, \"sourceChanged\": false, \"workCopyMissing\": false"},
      {"gone.txt", [this](const std::string& n) { fs::remove(Share() + n); },
       "source-gone",
       "\"taken\": false, \"workCopyEdited\": false, \"sourceGone\": true, \"sourceWritable\": false, \"sourceChanged\": false, \"workCopyMissing\": false"},
      {"lifted.txt", [this](const std::string& n) { platform::SetWritable(Share() + n); },
       "source-writable",
       "\"taken\": false, \"workCopyEdited\": false, \"sourceGone\": false, \"sourceWritable\": true, \"sourceChanged\": false, \"workCopyMissing\": false"},
      {"changed.txt",
       [this](const std::string& n) {
         platform::SetWritable(Share() + n);
         WriteFile(Share() + n, "someone else's edit");
       },
       "source-writable source-changed",
       "\"taken\": false, \"workCopyEdited\": false, \"sourceGone\": false, \"sourceWritable\": true, \"sourceChanged\": true, \"workCopyMissing\": false"},
      {"missing.txt", [this](const std::string& n) { fs::remove(Work("KUV/" + n)); },
       "work-copy-missing",
       "\"taken\": false, \"workCopyEdited\": false, \"sourceGone\": false, \"sourceWritable\": false, \"sourceChanged\": false, \"workCopyMissing\": true"},
  };
  std::string words, json = "[";
  for (const auto& c : cases) {
    TakenIn(c.name, "content");
    c.change(c.name);
    words += std::string(c.name) + "\t" + c.words + "\n";
    json += std::string(json.size() == 1 ? "\n" : ",\n") + "  {\"name\": \"" + c.name +
            "\", \"sourcePath\": \"" + Share() + c.name + "\", " + c.json + "}";
  }
  json += "\n]\n";

  CliRun all = Cli({"status"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, words);
  EXPECT_EQ(Cli({"status", "--json"}).out, json);

  CliRun some = Cli({"status", "gone.txt", "nobody.txt", "plain.txt"});
  EXPECT_EQ(some.status, 4);
  EXPECT_EQ(some.out, "gone.txt\tsource-gone\nplain.txt\ttaken\n");
  EXPECT_EQ(some.err, "error\nnobody.txt\nこの名前のファイルはリストにありません。\n");
}

// The same user in a second session (another runtime folder, whose instance lock file
// cannot be used): while a desk waits for an answer on its terminal, a desk started from
// the second session on the same folder ends at once with status 3 and touches nothing.
TEST_F(CliTest, ADeskFromAnotherSessionOnTheSameFolderExitsThree) {
  TakenIn("t.txt", "t");
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
  std::string slave = ptsname(master);
  std::string errFile = runtime_.File("first-err");
  WriteFile(errFile, "");
  pid_t first = fork();
  if (first == 0) {
    setsid();
    int in = open(slave.c_str(), O_RDWR);
    int err = open(errFile.c_str(), O_WRONLY | O_APPEND);
    if (in < 0 || chdir(work_.path().c_str()) != 0) _exit(120);
    dup2(in, 0);
    dup2(err, 1);
    dup2(err, 2);
    ExecInChild(RUDUVIVE_CLI_PATH, {"discard", "t.txt"});
  }
  while (ReadFile(errFile).find("続けますか？ [y/N] ") == std::string::npos) {
    ASSERT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first desk ended";
    usleep(2000);
  }

  TempFolder otherSession;
  fs::create_symlink("/nonexistent/elsewhere", otherSession.path() / "ruduvive.lock");
  setenv("XDG_RUNTIME_DIR", otherSession.path().c_str(), 1);
  const std::string listBefore = ReadFile(Work("include.txt"));
  CliRun second = Cli({"take-in", "share/t.txt"});
  EXPECT_EQ(second.status, 3) << second.err;
  EXPECT_EQ(second.err.rfind("error\n", 0), 0u) << second.err;
  EXPECT_EQ(ReadFile(Work("include.txt")), listBefore);

  ASSERT_EQ(write(master, "y\n", 2), 2);
  EXPECT_EQ(WaitDrainingTerminal(first, master), 0) << ReadFile(errFile);
  EXPECT_EQ(Cli({"list"}).status, 0);
}

// Who holds the working area is named, whoever it is, and a lock on the folder itself
// that another user holds (`flock -n FOLDER sleep 600`, or an older desk of theirs opened
// on this folder) no longer keeps the owner out.
TEST_F(CliTest, AnotherUsersLockOnTheFolderIsNamedAndTheDeskRuns) {
  ReadyChild stranger(AsNobody(HoldFlock(work_.path())));
  ASSERT_TRUE(stranger.ready());

  CliRun run = Cli({"discard", "none"});

  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_EQ(run.err, "notice\n.\nこのフォルダは、次のプロセスがロックしています。\n"
                     "ユーザー「nobody」のプロセス " + std::to_string(stranger.pid()) +
                     "（python3）\nくぶridarのロックファイルは使えたため、このまま起動します。\n" +
                     kNotices + "error\nnone\nこの名前のファイルはリストにありません。\n");
}

TEST_F(CliTest, TheHolderOfTheWorkingAreaIsNamedAndTheDeskExitsThree) {
  const std::string lockFile = Work("kuvlock.lck");
  const struct {
    const char* holder;
    bool deskAsNobody;
    const char* user;
  } cases[] = {{"a desk of the same user", false, "root"},
               {"another user's process", true, "root"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    fs::remove(lockFile);
    if (c.deskAsNobody) {
      ASSERT_EQ(chown(work_.path().c_str(), 65534, 65534), 0);
      ASSERT_EQ(CliAsNobody({"discard", "none"}).status, 4);
    } else {
      ASSERT_EQ(chown(work_.path().c_str(), 0, 0), 0);
      ASSERT_EQ(Cli({"discard", "none"}).status, 4);
    }
    const std::string before = ReadFile(Work("include.txt"));
    ReadyChild holder(HoldFlock(lockFile));
    ASSERT_TRUE(holder.ready());

    CliRun run = c.deskAsNobody ? CliAsNobody({"discard", "none"}) : Cli({"discard", "none"});

    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "error\n.\n作業フォルダは、次のプロセスが使用中です。\nユーザー「" +
                           std::string(c.user) + "」のプロセス " + std::to_string(holder.pid()) +
                           "（python3）\n同時に使うとインクルードファイルを上書きし合うため、終了します。\n");
    EXPECT_EQ(ReadFile(Work("include.txt")), before);
  }
}

// A desk of another user opened on this folder gets no lock to hold: the lock file here
// is the owner's, which it says, and it ends.
TEST_F(CliTest, ADeskOnSomebodyElsesFolderTakesNoLockThere) {
  ASSERT_EQ(Cli({"discard", "none"}).status, 4);

  CliRun stranger = CliAsNobody({"discard", "none"});

  EXPECT_EQ(stranger.status, 5);
  // The folder as the system names it.
  EXPECT_EQ(stranger.err, "error\n" + work_.path().string() + "\n作業フォルダをロックできませんでした。\n./kuvlock.lck"
                          "\nロックファイルの所有者が別のユーザー「root」です。"
                          "\n別のくぶridarが同じフォルダを同時に使うとインクルードファイルを上書きし合うため、"
                          "\n終了します。\n");
  EXPECT_EQ(Cli({"discard", "none"}).status, 4);
}

// A planted lock file stops the desk with what stands there.
TEST_F(CliTest, ALinkInPlaceOfTheLockFileIsRefused) {
  fs::create_symlink(Work("elsewhere"), Work("kuvlock.lck"));

  CliRun run = Cli({"discard", "none"});

  EXPECT_EQ(run.status, 5);
  // The folder as the system names it.
  EXPECT_EQ(run.err, "error\n" + work_.path().string() + "\n作業フォルダをロックできませんでした。\n./kuvlock.lck"
                     "\nロックファイルの場所にリンクが置かれています。"
                     "\n別のくぶridarが同じフォルダを同時に使うとインクルードファイルを上書きし合うため、"
                     "\n終了します。\n");
  EXPECT_FALSE(fs::exists(Work("elsewhere")));
  EXPECT_FALSE(fs::exists(Work("KUV")));
}

// The desk works in the folder it was started in or nowhere: one deleted meanwhile is a
// fatal stop that names it and the system's reason.
TEST_F(CliTest, AStartFolderThatIsGoneIsAFatalStopNamingIt) {
  const std::string gone = Work("gone");
  fs::create_directory(gone);
  std::string errFile = runtime_.File("err");
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) _exit(120);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    ExecInChild(RUDUVIVE_CLI_PATH, {"list"});
  }

  EXPECT_EQ(ExitStatusOf(pid), 255);
  EXPECT_EQ(ReadFile(errFile), "error\n" + gone + " (deleted)\n起動したフォルダを開けません。"
                               "\ngetcwd: No such file or directory"
                               "\nくぶridarは起動したフォルダでしか作業しないため、終了します。\n");
}

// What the desk writes is the same in every language: under the C locale it speaks
// English, and its include file, its memory of the rows, the holder's record and the
// backup's log are those of a Japanese desk, but for the times in them and the memory's
// own name for the desk, drawn anew with each memory file.
std::string WithoutTimes(const std::string& written) {
  static const std::regex times(
      R"(\d{4}/\d\d/\d\d \d\d:\d\d(:\d\d)?|\d\d\.\d\d\.\d{4} \d\d:\d\d|\b\d{10}\b|\b\d{19}\b)");
  static const std::regex deskName(R"(\ndesk [0-9a-f]+\n)");
  return std::regex_replace(std::regex_replace(written, times, "TIME"), deskName, "\ndesk ID\n");
}

TEST_F(CliTest, SpeaksEnglishUnderTheCLocaleAndWritesWhatAJapaneseDeskWrites) {
  MakeArea();
  WriteFile(Share() + "plan.txt", "plan");
  const std::string record = Share() + ".~lock.plan.txt#";
  auto writtenAtTakeIn = [&] {
    return ReadFile(Work("include.txt")) + "|" + WithoutTimes(ReadFile(Work("include-memory.txt"))) +
           "|" + WithoutTimes(ReadFile(record));
  };
  auto backupLogs = [&] {
    std::vector<std::string> logs;
    for (const auto& snapshot : fs::directory_iterator(work_.path() / "KUV" / "BACKUP")) {
      logs.push_back(WithoutTimes(ReadFile((snapshot.path() / "BackupLog.txt").string())));
    }
    return logs;
  };

  ASSERT_EQ(Cli({"take-in", "share/plan.txt"}).status, 0);
  const std::string japaneseTakeIn = writtenAtTakeIn();
  CliRun japanese = Cli({"--yes", "discard", "plan.txt"});
  ASSERT_EQ(japanese.status, 0) << japanese.err;
  EXPECT_NE(japanese.err.find("このインクルードしたファイルを消去します。"), std::string::npos)
      << japanese.err;

  // The memory keeps what each command appended; with no row left it starts anew, so
  // that the English take-in's lines stand alone as the Japanese one's did.
  fs::remove(Work("include-memory.txt"));
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANGUAGE");
  setenv("LANG", "C", 1);
  ASSERT_EQ(Cli({"take-in", "share/plan.txt"}).status, 0);
  EXPECT_EQ(writtenAtTakeIn(), japaneseTakeIn);
  CliRun english = Cli({"--yes", "discard", "plan.txt"});
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_NE(english.err.find("question\nplan.txt\nThe file you took in will be erased.\n"
                             "Is that all right?\n"),
            std::string::npos)
      << english.err;
  const std::vector<std::string> logs = backupLogs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_NE(logs[0].find("バックアップ日時"), std::string::npos) << logs[0];

  CliRun missing = Cli({"discard", "nothing"});
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.err, "error\nnothing\nThere is no file of this name in the list.\n");
}

}  // namespace
}  // namespace ruduvive::testing
