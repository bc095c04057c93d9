#pragma once
// The command line of ruduvive-cli: [--yes | --no] [-q | -v] [--json] COMMAND
// [ARGUMENT...], options anywhere before "--"; --help and --version alone.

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
};

struct CliRequest {
  Command command = Command::kList;
  std::vector<std::string> operands;  // the paths of take-in, the NAMEs of status, or the one NAME
  ConfirmPolicy confirm = ConfirmPolicy::kAsk;
  Verbosity verbosity = Verbosity::kNormal;
  bool json = false;  // list and status only: the rows as JSON
};

// Whether a command only reads: it runs beside a desk on the same folder, without the
// working area's lock, and creates and mends nothing.
bool OnlyReads(Command command);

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
