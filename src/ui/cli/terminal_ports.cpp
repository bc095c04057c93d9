/*
 * Answers the program's message, window, icon and shell ports on a terminal. Boxes pass through
 * WriteBlock as a kind line and a body, while progress lines carry the program's name in front and
 * may depend on the verbosity. The two confirmations share one path, in which the policy decides
 * first and the terminal is asked only if the policy leaves it open. Output is flushed after each
 * message, so it is visible before a prompt, an exit or a long operation.
 */
#include "ui/cli/terminal_ports.h"

#include <cstdlib>
#include <iostream>

#include "platform/file_status.h"
#include "platform/shell_open.h"
#include "platform/terminal.h"
#include "ops/texts/cli_texts.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/selection_texts.h"

namespace ruduvive::cli {

namespace text = texts::cli;

std::optional<std::size_t> NamedSnapshot::ChooseSnapshot(const std::string&,
                                                        const std::vector<SnapshotChoice>& choices) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].snapshot == snapshot_) return i;
  }
  // Set before returning, because an empty result alone would look the same as a cancelled choice.
  missed_ = true;
  boxes_.ErrorBox(texts::restore::NotThisFilesSnapshot(snapshot_));
  return std::nullopt;
}

void TerminalMessages::WriteBlock(std::string_view kind, std::string_view body) {
  err_ << kind << '\n' << body << '\n';
  err_.flush();
}

void TerminalMessages::ErrorBox(const std::string& body) {
  // Stays set for the life of this object, so one error among many rows is still known at the end.
  errorShown_ = true;
  WriteBlock(text::kError, body);
}

bool TerminalMessages::ConfirmWarning(const std::string& body) {
  return Confirm(text::kWarning, body);
}

bool TerminalMessages::ConfirmQuestion(const std::string& body) {
  return Confirm(text::kQuestion, body);
}

void TerminalMessages::NoticeBox(const std::string& body) { WriteBlock(text::kNotice, body); }

void TerminalMessages::SelectionNotice() {
  WriteBlock(text::kNotice, texts::kNothingSelected);
}

void TerminalMessages::SystemReason(const platform::OsStatus& status) {
  err_ << text::kProgram << ": " << status.path << ": " << status.Describe() << '\n';
  err_.flush();
}

void TerminalMessages::Step(const std::string& body) {
  if (verbosity_ != Verbosity::kVerbose) return;
  err_ << text::kProgram << ": " << body << '\n';
  err_.flush();
}

void TerminalMessages::Said(const std::string& body) {
  if (verbosity_ == Verbosity::kQuiet) return;
  err_ << text::kProgram << ": " << body << '\n';
  err_.flush();
}

void TerminalMessages::Tell(const std::string& body) {
  err_ << text::kProgram << ": " << body << '\n';
  err_.flush();
}

// Ends the process here: std::exit runs static destructors but not those of objects on the
// callers' stacks, so nothing up the call chain gets to clean up.
void TerminalMessages::FatalExit(const std::string& body) {
  WriteBlock(text::kError, body);
  std::exit(-1);
}

bool TerminalMessages::Confirm(std::string_view kind, const std::string& body) {
  // The question is written before the policy is consulted, so even an automatic answer leaves on
  // record what was answered.
  WriteBlock(kind, body);
  switch (policy_) {
    case ConfirmPolicy::kAlwaysOk:
      return true;
    case ConfirmPolicy::kAlwaysCancel:
      return false;
    case ConfirmPolicy::kAsk:
      break;
  }
  // Cancel is the default button: with nobody to ask, the default answers.
  return inputIsTerminal_ && AskOnTerminal();
}

// OK only on an explicit yes; anything else, end of input included, is Cancel. The
// prompt asks for y in every language; a Japanese yes typed out (UTF-8) counts too.
bool TerminalMessages::AskOnTerminal() {
  err_ << text::kAskOk;
  err_.flush();
  std::string answer;
  if (!std::getline(in_, answer)) return false;
  std::size_t first = answer.find_first_not_of(" \t\r");
  std::size_t last = answer.find_last_not_of(" \t\r");
  // Trims blanks, tabs and a carriage return: " Yes\r" has first 1 and last 3, which keeps the
  // three characters "Yes". A line of blanks alone becomes empty and so counts as Cancel.
  answer = first == std::string::npos ? "" : answer.substr(first, last - first + 1);
  // Lowers ASCII letters only, which leaves the UTF-8 bytes of the Japanese answer untouched for
  // the comparison below.
  for (char& c : answer) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return answer == "y" || answer == "yes" || answer == "はい";
}

bool TerminalIcons::ShowsIcons() const { return platform::StandardErrorIsTerminal(); }

bool TerminalIcons::AppendIconFor(const std::string& workCopyPath) {
  return platform::ReadFileStatus(workCopyPath).has_value();
}

void TerminalIcons::SignalMissingIcon(unsigned, unsigned) {
  if (!platform::StandardErrorIsTerminal()) return;
  std::cerr << '\a';
  std::cerr.flush();
}

platform::OpenResult TerminalShell::Open(const std::string& path) {
  return platform::ShellOpen(path);
}

bool TerminalShell::OpenWithChooser(const std::string& absolutePath) {
  if (platform::ShellOpenWithChooser(absolutePath)) return true;
  err_ << text::kNoChooser;
  err_.flush();
  return false;
}

}  // namespace ruduvive::cli
