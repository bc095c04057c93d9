#pragma once
// A scripted double of the ports: records every box as kind and text, answers
// confirmations from a queue, and turns a fatal stop into a real exit of the process
// (status -1, 255 as seen by the parent) after writing "fatal" and the text to standard
// error, so that death tests and child processes can check both.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ops/ports.h"

namespace ruduvive::testing {

struct RecordedBox {
  std::string kind;  // "error", "warning", "question", "notice", "selection"
  std::string text;
  bool operator==(const RecordedBox&) const = default;
};

class ScriptedMessages : public MessagePort {
 public:
  // Answers for the coming confirmations, in order; true is OK. A confirmation with no
  // answer queued fails the test and answers Cancel, the default button.
  void QueueAnswers(std::initializer_list<bool> answers);
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }

  void ErrorBox(const std::string& text) override;
  bool ConfirmWarning(const std::string& text) override;
  bool ConfirmQuestion(const std::string& text) override;
  void NoticeBox(const std::string& text) override;
  void SelectionNotice() override;
  [[noreturn]] void FatalExit(const std::string& text) override;

  std::vector<RecordedBox> boxes;
  // Runs as each notice is shown, for tests that look at the files at that moment.
  std::function<void(const std::string& text)> onNotice;
  // Runs while each confirmation is shown, before it is answered: what a colleague does
  // while the user thinks.
  std::function<void(const std::string& text)> onConfirm;

 private:
  bool Answer(const char* kind, const std::string& text);
  std::deque<bool> answers_;
};

class RecordingIcons : public IconPort {
 public:
  void ResetImages(int expectedCount) override;
  bool AppendIconFor(const std::string& workCopyPath) override;
  void AppendStandIn() override;
  void SignalMissingIcon(unsigned hertz, unsigned milliseconds) override;

  std::vector<std::string> requests;  // every path asked for, in order
  int resets = 0;
  int expected = -1;                  // the count given to the last reset
  std::vector<std::string> images;    // path, or "stand-in"
  std::vector<std::pair<unsigned, unsigned>> tones;  // hertz, milliseconds
};

class ScriptedShell : public ShellPort {
 public:
  platform::OpenResult Open(const std::string& path) override;
  bool OpenWithChooser(const std::string& absolutePath) override;
  void MinimiseMainWindow() override;

  platform::OpenResult openResult = platform::OpenResult::kStarted;
  bool acceptChooser = true;
  // Every call in order: "open PATH", "chooser PATH", "minimise".
  std::vector<std::string> calls;
};

class ScriptedWindow : public WindowPort {
 public:
  void ShowAboutBox() override { ++aboutBoxes; }
  // Records what was listed and answers with `choose` (nullopt: cancelled).
  std::optional<std::size_t> ChooseSnapshot(const std::string& fileName,
                                            const std::vector<SnapshotChoice>& choices) override {
    listedFor = fileName;
    listed = choices;
    return choose;
  }

  int aboutBoxes = 0;
  std::optional<std::size_t> choose;
  std::string listedFor;
  std::vector<SnapshotChoice> listed;
};

}  // namespace ruduvive::testing
