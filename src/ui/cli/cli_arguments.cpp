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

constexpr std::array<CommandSyntax, 9> kCommands{{
    {"list", Command::kList, 0, 0},
    {"status", Command::kStatus, 0, -1},
    {"take-in", Command::kTakeIn, 1, -1},
    {"return", Command::kReturn, 1, 1},
    {"discard", Command::kDiscard, 1, 1},
    {"open", Command::kOpen, 1, 1},
    {"open-with", Command::kOpenWith, 1, 1},
    {"open-folder", Command::kOpenFolder, 1, 1},
    {"open-backup", Command::kOpenBackup, 0, 0},
}};

enum class Option { kHelp, kVersion, kYes, kNo, kQuiet, kVerbose, kJson };

struct OptionSyntax {
  std::string_view name;
  Option option;
};

constexpr std::array<OptionSyntax, 10> kOptions{{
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
}};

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
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!looksLikeOption) {
      words.push_back(argument);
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

  if (json && syntax->command != Command::kList && syntax->command != Command::kStatus) {
    return UsageError("--json: only the list and status commands print JSON");
  }

  ParsedArguments parsed;
  parsed.kind = ParsedArguments::Kind::kRun;
  parsed.request.command = syntax->command;
  parsed.request.json = json;
  parsed.request.operands.assign(words.begin() + 1, words.end());
  parsed.request.confirm = confirm.value_or(ConfirmPolicy::kAsk);
  parsed.request.verbosity = verbosity.value_or(Verbosity::kNormal);
  return parsed;
}

bool OnlyReads(Command command) {
  return command == Command::kList || command == Command::kStatus;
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
