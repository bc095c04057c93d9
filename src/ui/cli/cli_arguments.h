#pragma once
// The command line of ruduvive-cli: [--yes | --no] COMMAND [ARGUMENT...], options
// anywhere before "--".

#include <string>
#include <vector>

#include "ui/cli/terminal_ports.h"

namespace ruduvive::cli {

enum class Command {
  kList,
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
  std::vector<std::string> operands;  // the paths of take-in, or the one NAME
  ConfirmPolicy confirm = ConfirmPolicy::kAsk;
};

struct ParsedArguments {
  enum class Kind { kRun, kHelp, kUsageError } kind = Kind::kUsageError;
  CliRequest request;
  std::string error;  // what is wrong, for a usage error
};

// `arguments` without the program's own name.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace ruduvive::cli
