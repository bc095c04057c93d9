#include "ui/cli/cli_arguments.h"

#include <array>
#include <optional>
#include <string_view>

namespace ruduvive::cli {
namespace {

struct CommandSyntax {
  std::string_view name;
  Command command;
  int minOperands;
  int maxOperands;  // -1: any number
};

constexpr std::array<CommandSyntax, 13> kCommands{{
    {"list", Command::kList, 0, 0},
    {"status", Command::kStatus, 0, -1},
    {"take-in", Command::kTakeIn, 1, -1},
    {"return", Command::kReturn, 1, 1},
    {"discard", Command::kDiscard, 1, 1},
    {"open", Command::kOpen, 1, 1},
    {"open-with", Command::kOpenWith, 1, 1},
    {"open-folder", Command::kOpenFolder, 1, 1},
    {"open-backup", Command::kOpenBackup, 0, 0},
    {"who", Command::kWho, 1, -1},
    {"break", Command::kBreak, 1, 1},
    {"backups", Command::kBackups, 0, 1},
    {"restore", Command::kRestore, 2, 2},
}};

enum class Option {
  kHelp, kVersion, kYes, kNo, kQuiet, kVerbose, kJson, kOlderThan, kRemove, kWait, kWatch
};

struct OptionSyntax {
  std::string_view name;
  Option option;
};

constexpr std::array<OptionSyntax, 14> kOptions{{
    {"--help", Option::kHelp},
    {"-h", Option::kHelp},
    {"--version", Option::kVersion},
    {"--yes", Option::kYes},
    {"--no", Option::kNo},
    {"-q", Option::kQuiet},
    {"--quiet", Option::kQuiet},
    {"-v", Option::kVerbose},
    {"--verbose", Option::kVerbose},
    {"--json", Option::kJson},
    {"--older-than", Option::kOlderThan},
    {"--remove", Option::kRemove},
    {"--wait", Option::kWait},
    {"--watch", Option::kWatch},
}};

// --wait=SECONDS: the option's name and its value in one argument.
constexpr std::string_view kWaitWithValue = "--wait=";

const OptionSyntax* FindOption(std::string_view name) {
  for (const OptionSyntax& syntax : kOptions) {
    if (syntax.name == name) return &syntax;
  }
  return nullptr;
}

const CommandSyntax* FindCommand(std::string_view name) {
  for (const CommandSyntax& syntax : kCommands) {
    if (syntax.name == name) return &syntax;
  }
  return nullptr;
}

ParsedArguments UsageError(std::string error) {
  ParsedArguments parsed;
  parsed.kind = ParsedArguments::Kind::kUsageError;
  parsed.error = std::move(error);
  return parsed;
}

// A whole number of days, 0 to 100 years' worth.
std::optional<int> DaysOf(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int days = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + (c - '0');
  }
  return days <= 36525 ? std::optional<int>(days) : std::nullopt;
}

// A whole number of seconds, up to a year's.
std::optional<int> SecondsOf(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  int seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds <= 366 * 86400 ? std::optional<int>(seconds) : std::nullopt;
}

ParsedArguments Only(ParsedArguments::Kind kind) {
  ParsedArguments parsed;
  parsed.kind = kind;
  return parsed;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  std::optional<ConfirmPolicy> confirm;
  std::optional<Verbosity> verbosity;
  bool json = false;
  bool remove = false;
  std::optional<int> olderThan;
  bool wait = false;
  bool watch = false;
  std::optional<int> waitSeconds;
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!looksLikeOption) {
      words.push_back(argument);
      continue;
    }
    if (argument.rfind(kWaitWithValue, 0) == 0) {
      waitSeconds = SecondsOf(std::string_view(argument).substr(kWaitWithValue.size()));
      if (!waitSeconds) return UsageError("--wait: not a number of seconds: " + argument);
      wait = true;
      continue;
    }
    const OptionSyntax* option = FindOption(argument);
    if (option == nullptr) return UsageError("unknown option: " + argument);
    switch (option->option) {
      case Option::kHelp:
        return Only(ParsedArguments::Kind::kHelp);
      case Option::kVersion:
        return Only(ParsedArguments::Kind::kVersion);
      case Option::kYes:
      case Option::kNo: {
        ConfirmPolicy wanted = option->option == Option::kYes ? ConfirmPolicy::kAlwaysOk
                                                              : ConfirmPolicy::kAlwaysCancel;
        if (confirm && *confirm != wanted) {
          return UsageError("--yes and --no exclude each other");
        }
        confirm = wanted;
        break;
      }
      case Option::kQuiet:
      case Option::kVerbose: {
        Verbosity wanted = option->option == Option::kQuiet ? Verbosity::kQuiet
                                                            : Verbosity::kVerbose;
        if (verbosity && *verbosity != wanted) {
          return UsageError("--quiet and --verbose exclude each other");
        }
        verbosity = wanted;
        break;
      }
      case Option::kJson:
        json = true;
        break;
      case Option::kRemove:
        remove = true;
        break;
      case Option::kWait:
        wait = true;
        break;
      case Option::kWatch:
        watch = true;
        break;
      case Option::kOlderThan:
        if (at + 1 == arguments.size()) return UsageError("--older-than: missing number of days");
        olderThan = DaysOf(arguments[++at]);
        if (!olderThan) return UsageError("--older-than: not a number of days: " + arguments[at]);
        break;
    }
  }
  if (words.empty()) return UsageError("no command given");

  const CommandSyntax* syntax = FindCommand(words.front());
  if (syntax == nullptr) return UsageError("unknown command: " + words.front());
  int operands = static_cast<int>(words.size()) - 1;
  if (operands < syntax->minOperands) {
    return UsageError(std::string(syntax->name) + ": missing argument");
  }
  if (syntax->maxOperands >= 0 && operands > syntax->maxOperands) {
    return UsageError(std::string(syntax->name) + ": too many arguments");
  }

  if (json && syntax->command != Command::kList && syntax->command != Command::kStatus &&
      syntax->command != Command::kWho && syntax->command != Command::kBackups) {
    return UsageError("--json: only the list, status, who and backups commands print JSON");
  }
  if ((remove || olderThan) && syntax->command != Command::kBackups) {
    return UsageError("--older-than and --remove: only with the backups command");
  }
  if (remove != olderThan.has_value()) {
    return UsageError("backups: --older-than DAYS and --remove come together");
  }
  if (remove && (json || operands > 0)) {
    return UsageError("backups --remove: takes neither NAME nor --json");
  }
  if (wait && syntax->command != Command::kTakeIn) {
    return UsageError("--wait: only with the take-in command");
  }
  if (watch && syntax->command != Command::kWho) {
    return UsageError("--watch: only with the who command");
  }

  ParsedArguments parsed;
  parsed.kind = ParsedArguments::Kind::kRun;
  parsed.request.command = syntax->command;
  parsed.request.json = json;
  parsed.request.removeOlderThanDays = olderThan;
  parsed.request.wait = wait;
  parsed.request.waitSeconds = waitSeconds;
  parsed.request.watch = watch;
  parsed.request.operands.assign(words.begin() + 1, words.end());
  parsed.request.confirm = confirm.value_or(ConfirmPolicy::kAsk);
  parsed.request.verbosity = verbosity.value_or(Verbosity::kNormal);
  return parsed;
}

bool OnlyReads(const CliRequest& request) {
  switch (request.command) {
    case Command::kList:
    case Command::kStatus: return true;
    case Command::kBackups: return !request.removeOlderThanDays;
    default: return false;
  }
}

std::vector<std::string_view> CommandNames() {
  std::vector<std::string_view> names;
  for (const CommandSyntax& syntax : kCommands) names.push_back(syntax.name);
  return names;
}

std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const OptionSyntax& syntax : kOptions) names.push_back(syntax.name);
  return names;
}

}  // namespace ruduvive::cli
