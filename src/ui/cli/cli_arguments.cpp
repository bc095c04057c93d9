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

constexpr std::array<CommandSyntax, 8> kCommands{{
    {"list", Command::kList, 0, 0},
    {"take-in", Command::kTakeIn, 1, -1},
    {"return", Command::kReturn, 1, 1},
    {"discard", Command::kDiscard, 1, 1},
    {"open", Command::kOpen, 1, 1},
    {"open-with", Command::kOpenWith, 1, 1},
    {"open-folder", Command::kOpenFolder, 1, 1},
    {"open-backup", Command::kOpenBackup, 0, 0},
}};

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

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  std::optional<ConfirmPolicy> confirm;
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      ParsedArguments parsed;
      parsed.kind = ParsedArguments::Kind::kHelp;
      return parsed;
    } else if (!optionsEnded && (argument == "--yes" || argument == "--no")) {
      ConfirmPolicy wanted =
          argument == "--yes" ? ConfirmPolicy::kAlwaysOk : ConfirmPolicy::kAlwaysCancel;
      if (confirm && *confirm != wanted) return UsageError("--yes and --no exclude each other");
      confirm = wanted;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option: " + argument);
    } else {
      words.push_back(argument);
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

  ParsedArguments parsed;
  parsed.kind = ParsedArguments::Kind::kRun;
  parsed.request.command = syntax->command;
  parsed.request.operands.assign(words.begin() + 1, words.end());
  parsed.request.confirm = confirm.value_or(ConfirmPolicy::kAsk);
  return parsed;
}

}  // namespace ruduvive::cli
