#pragma once
// The ports on a terminal. Every box goes to standard error as one block: a line naming
// its kind, then its text, line breaks included.

#include <istream>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ops/ports.h"

namespace ruduvive::cli {

enum class ConfirmPolicy {
  kAsk,     // ask on the terminal when standard input is one, else Cancel
  kAlwaysOk,
  kAlwaysCancel,
};

// What the terminal says besides the boxes: kQuiet drops the lines of what was done,
// kVerbose adds each step as it begins.
enum class Verbosity { kQuiet, kNormal, kVerbose };

class TerminalMessages : public MessagePort {
 public:
  TerminalMessages(ConfirmPolicy policy, Verbosity verbosity, bool inputIsTerminal,
                   std::ostream& err, std::istream& in)
      : policy_(policy), verbosity_(verbosity), inputIsTerminal_(inputIsTerminal), err_(err),
        in_(in) {}

  void ErrorBox(const std::string& text) override;
  bool ConfirmWarning(const std::string& text) override;
  bool ConfirmQuestion(const std::string& text) override;
  void NoticeBox(const std::string& text) override;
  void SelectionNotice() override;
  [[noreturn]] void FatalExit(const std::string& text) override;
  // "ruduvive-cli: PATH: REASON", before the box that follows.
  void SystemReason(const platform::OsStatus& status) override;
  // With -v only: "ruduvive-cli: STEP".
  void Step(const std::string& text) override;

  void WriteBlock(std::string_view kind, std::string_view text);
  // A line of what was done, unless -q: "ruduvive-cli: TEXT".
  void Said(const std::string& text);
  // A line of what the command is doing, -q or not: "ruduvive-cli: TEXT".
  void Tell(const std::string& text);

  // Whether an error box has been shown: something was refused or not saved.
  bool ErrorShown() const { return errorShown_; }

 private:
  bool Confirm(std::string_view kind, const std::string& text);
  bool AskOnTerminal();

  ConfirmPolicy policy_;
  Verbosity verbosity_;
  bool inputIsTerminal_;
  std::ostream& err_;
  std::istream& in_;
  bool errorShown_ = false;
};

// A terminal shows no icons: a work copy that exists "has" one, a missing one does not,
// so that the rule for rows without an icon still holds. Such a row rings the terminal's
// bell, if a terminal is there to hear it, without standing still for the tone's length.
class TerminalIcons : public IconPort {
 public:
  // A row without its work copy rings the terminal's bell; with no terminal to ring,
  // nothing is looked at.
  bool ShowsIcons() const override;
  void ResetImages(int expectedCount) override {}
  bool AppendIconFor(const std::string& workCopyPath) override;
  bool AppendIconForListed(const std::string&) override { return true; }
  void AppendStandIn() override {}
  void SignalMissingIcon(unsigned hertz, unsigned milliseconds) override;
};

// The terminal has no window: a restore names its snapshot on the command line, and this
// "chooses" it from the row's snapshots, or says that the row has none of that name.
class NamedSnapshot : public WindowPort {
 public:
  NamedSnapshot(std::string snapshot, MessagePort& boxes)
      : snapshot_(std::move(snapshot)), boxes_(boxes) {}

  void ShowAboutBox() override {}
  std::optional<std::size_t> ChooseSnapshot(const std::string& fileName,
                                            const std::vector<SnapshotChoice>& choices) override;
  // Whether the row had no snapshot of that name: a refusal, not a choice cancelled.
  bool missed() const { return missed_; }

 private:
  std::string snapshot_;
  MessagePort& boxes_;
  bool missed_ = false;
};

class TerminalShell : public ShellPort {
 public:
  explicit TerminalShell(std::ostream& err) : err_(err) {}

  platform::OpenResult Open(const std::string& path) override;
  bool OpenWithChooser(const std::string& absolutePath) override;
  void MinimiseMainWindow() override {}

 private:
  std::ostream& err_;
};

}  // namespace ruduvive::cli
