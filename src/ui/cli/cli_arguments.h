#pragma once
// The command line of ruduvive-cli: [--yes | --no] [-q | -v] [--json] COMMAND
// [ARGUMENT...], options anywhere before "--" (--older-than takes the next argument as
// its value, --wait=SECONDS its own); --help and --version alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cli/terminal_ports.h"

namespace ruduvive::cli {

enum class Command {
  kList,
  kStatus,
  kTakeIn,
  kReturn,
  kDiscard,
  kOpen,
  kOpenWith,
  kOpenFolder,
  kOpenBackup,
  kWho,
  kBreak,
  kBackups,
  kRestore,
};

struct CliRequest {
  Command command = Command::kList;
  std::vector<std::string> operands;  // the paths of take-in, the NAMEs of status, or the one NAME
  ConfirmPolicy confirm = ConfirmPolicy::kAsk;
  Verbosity verbosity = Verbosity::kNormal;
  bool json = false;  // list, status, who and backups: as JSON
  // backups only: remove the snapshots older than this many days (--older-than DAYS
  // --remove, which come together).
  std::optional<int> removeOlderThanDays;
  // take-in only (--wait[=SECONDS]): a file that somebody else holds is waited for and
  // taken in once it comes free; for at most this many seconds when given.
  bool wait = false;
  std::optional<int> waitSeconds;
  // who only (--watch): the holds as they change, until Ctrl-C.
  bool watch = false;
};

// Whether the request only reads (list, status, and backups without --remove): it runs
// beside a desk on the same folder, without the working area's lock, and creates and
// mends nothing.
bool OnlyReads(const CliRequest& request);

struct ParsedArguments {
  enum class Kind { kRun, kHelp, kVersion, kUsageError } kind = Kind::kUsageError;
  CliRequest request;
  std::string error;  // what is wrong, for a usage error
};

// `arguments` without the program's own name.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// Every command and every option the parser accepts, for the manual's and the
// completion's tests.
std::vector<std::string_view> CommandNames();
std::vector<std::string_view> OptionNames();

}  // namespace ruduvive::cli
