/*
 * Turns the command line into a checked ParsedArguments, so that code running a command receives
 * only requests of a valid shape. ReadOptions goes through the arguments once, from left to right,
 * applying each option and keeping the other arguments as words. ParseArguments then takes the
 * first word as the command, checks the operand count against kCommands and the options against
 * RefusedCombination, and fills the request last. The first thing that settles the answer, be it
 * help, version or a usage error, ends the work.
 */
#include "ui/cli/cli_arguments.h"

#include <array>
#include <optional>
#include <string_view>

#include "ops/texts/cli_texts.h"

namespace ruduvive::cli {
namespace {

namespace text = texts::cli;

// One row of the command table. Both bounds are inclusive and count the words after the command,
// so 1, 1 means exactly one operand.
struct CommandSyntax {
  std::string_view name;
  Command command;
  int minOperands;
  int maxOperands;  // -1: any number
};

// The array size must grow with each new row. A size larger than the rows leaves entries with an
// empty name, which FindCommand would match for an empty argument.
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

// One spelling of an option; several rows may share an Option, as -q and --quiet do.
struct OptionSyntax {
  std::string_view name;
  Option option;
};

// Names are matched whole, so short options cannot be joined: -qv is unknown. A new option also
// needs its case in ApplyOption, and in RefusedCombination if only some commands take it.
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

// The pointer refers to the static table and stays valid; null means no such name.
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
  // Five digits at most keep the sum below at 99999 or less, so it cannot overflow. The length
  // counts leading zeros too: "00030" is 30, while "000030" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int days = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + (c - '0');
  }
  // 36525 is 100 times 365.25 days, and is itself still accepted.
  return days <= 36525 ? std::optional<int>(days) : std::nullopt;
}

// A whole number of seconds, up to a year's.
std::optional<int> SecondsOf(std::string_view text) {
  // The limit below, 31622400, has eight digits, so this length admits every value in range and
  // still keeps the sum within an int.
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

// What the options said, in the order they came; `ended` holds the whole answer where
// one of them settles it (help, version, a usage error).
struct OptionsRead {
  // Empty means that the option was not given, which lets ApplyOption tell a repeat from a
  // contradiction. ParseArguments puts in the defaults.
  std::optional<ConfirmPolicy> confirm;
  std::optional<Verbosity> verbosity;
  bool json = false;
  bool remove = false;
  std::optional<int> olderThan;
  bool wait = false;
  bool watch = false;
  // Set by --wait=SECONDS only; a plain --wait after it leaves the number standing.
  std::optional<int> waitSeconds;
  std::vector<std::string> words;  // the command and its operands
  std::optional<ParsedArguments> ended;
};

// Applies one option found at arguments[at] (--older-than takes the next one too); an
// empty text when it applies, else the usage error.
std::string ApplyOption(Option option, const std::vector<std::string>& arguments,
                        std::size_t& at, OptionsRead& read) {
  switch (option) {
    case Option::kHelp:
      read.ended = Only(ParsedArguments::Kind::kHelp);
      return {};
    case Option::kVersion:
      read.ended = Only(ParsedArguments::Kind::kVersion);
      return {};
    case Option::kYes:
    case Option::kNo: {
      const ConfirmPolicy wanted =
          option == Option::kYes ? ConfirmPolicy::kAlwaysOk : ConfirmPolicy::kAlwaysCancel;
      // Saying the same thing twice is harmless; only the opposite choice is refused.
      if (read.confirm && *read.confirm != wanted) return text::ExcludeEachOther("--yes", "--no");
      read.confirm = wanted;
      return {};
    }
    case Option::kQuiet:
    case Option::kVerbose: {
      const Verbosity wanted = option == Option::kQuiet ? Verbosity::kQuiet : Verbosity::kVerbose;
      if (read.verbosity && *read.verbosity != wanted) {
        return text::ExcludeEachOther("--quiet", "--verbose");
      }
      read.verbosity = wanted;
      return {};
    }
    case Option::kJson: read.json = true; return {};
    case Option::kRemove: read.remove = true; return {};
    case Option::kWait: read.wait = true; return {};
    case Option::kWatch: read.watch = true; return {};
    case Option::kOlderThan:
      // Tested before the index moves, as nothing may follow the option.
      if (at + 1 == arguments.size()) return text::kMissingDays.str();
      // Moving the caller's index keeps the value from being read again as a word. With
      // "--older-than 30 backups", `at` goes from 0 to 1 here and the loop goes on at 2, the
      // command. Whatever comes next is taken as the value, even "--".
      read.olderThan = DaysOf(arguments[++at]);
      if (!read.olderThan) return text::NotDays(arguments[at]);
      return {};
  }
  return {};
}

// Sorts the arguments into options and words; "--" ends the options.
OptionsRead ReadOptions(const std::vector<std::string>& arguments) {
  OptionsRead read;
  bool optionsEnded = false;
  // Stopping at the first settled answer makes the order count: "--help --bogus" gives the help,
  // "--bogus --help" a usage error.
  for (std::size_t at = 0; at < arguments.size() && !read.ended; ++at) {
    const std::string& argument = arguments[at];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" and an empty argument are words. A path that starts with "-" has to come after
    // "--".
    const bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!looksLikeOption) {
      read.words.push_back(argument);
      continue;
    }
    std::string refusal;
    // The table matches whole names only, so the form with a value is recognised by its prefix
    // first. "--wait=" with nothing behind it reaches SecondsOf as an empty text and is refused.
    if (argument.rfind(kWaitWithValue, 0) == 0) {
      read.waitSeconds = SecondsOf(std::string_view(argument).substr(kWaitWithValue.size()));
      read.wait = true;
      if (!read.waitSeconds) refusal = text::NotSeconds(argument);
    } else if (const OptionSyntax* option = FindOption(argument)) {
      refusal = ApplyOption(option->option, arguments, at, read);
    } else {
      refusal = text::UnknownOption(argument);
    }
    // An empty refusal stands for success, so each refusal text must be non-empty to stop the run.
    if (!refusal.empty()) read.ended = UsageError(refusal);
  }
  return read;
}

// The usage error of options that the command does not take, or that do not go together;
// empty when they fit.
std::string RefusedCombination(Command command, const OptionsRead& read, int operands) {
  if (read.json && command != Command::kList && command != Command::kStatus &&
      command != Command::kWho && command != Command::kBackups) {
    return text::kJsonOnly.str();
  }
  // This tests whether an age was given, not its value: --older-than 0 counts as given.
  if ((read.remove || read.olderThan) && command != Command::kBackups) {
    return text::kRemoveOnlyForBackups.str();
  }
  // Exactly one of the two was given, which is refused in either direction.
  if (read.remove != read.olderThan.has_value()) {
    return text::kRemoveNeedsAge.str();
  }
  if (read.remove && (read.json || operands > 0)) {
    return text::kRemoveTakesNoMore.str();
  }
  if (read.wait && command != Command::kTakeIn) return text::kWaitOnlyForTakeIn.str();
  if (read.watch && command != Command::kWho) return text::kWatchOnlyForWho.str();
  return {};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  OptionsRead read = ReadOptions(arguments);
  if (read.ended) return *read.ended;
  if (read.words.empty()) return UsageError(text::kNoCommand.str());

  const CommandSyntax* syntax = FindCommand(read.words.front());
  if (syntax == nullptr) return UsageError(text::UnknownCommand(read.words.front()));
  // The command itself is among the words: "restore a b" has three words and two operands.
  const int operands = static_cast<int>(read.words.size()) - 1;
  if (operands < syntax->minOperands) {
    return UsageError(text::MissingArgument(syntax->name));
  }
  // A negative maximum means no upper limit, so it must not be compared with the count.
  if (syntax->maxOperands >= 0 && operands > syntax->maxOperands) {
    return UsageError(text::TooManyArguments(syntax->name));
  }
  if (std::string refusal = RefusedCombination(syntax->command, read, operands);
      !refusal.empty()) {
    return UsageError(refusal);
  }

  ParsedArguments parsed;
  parsed.kind = ParsedArguments::Kind::kRun;
  parsed.request.command = syntax->command;
  parsed.request.json = read.json;
  // RefusedCombination has let an age through only together with --remove, so the age alone tells
  // that snapshots are to be removed.
  parsed.request.removeOlderThanDays = read.olderThan;
  parsed.request.wait = read.wait;
  parsed.request.waitSeconds = read.waitSeconds;
  parsed.request.watch = read.watch;
  parsed.request.operands.assign(read.words.begin() + 1, read.words.end());
  parsed.request.confirm = read.confirm.value_or(ConfirmPolicy::kAsk);
  parsed.request.verbosity = read.verbosity.value_or(Verbosity::kNormal);
  return parsed;
}

// A false answer does not prove that a command writes: kWho falls under the default too. A new
// command counts as not read-only until it is named here.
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

// Both spellings of an option are listed, but --wait=SECONDS appears only as --wait.
std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const OptionSyntax& syntax : kOptions) names.push_back(syntax.name);
  return names;
}

}  // namespace ruduvive::cli
