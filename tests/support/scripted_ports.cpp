/*
 * Keeps what the code under test asks of its ports in public members, and answers from values the
 * test has set. Both confirmations go through Answer(), which draws on the queue filled by
 * QueueAnswers(); the other boxes need no answer, and the fatal one ends the process unrecorded.
 * Icon requests and shell calls are logged in the order they arrive, even when they are refused.
 */
#include "support/scripted_ports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/file_status.h"
#include "ops/texts/selection_texts.h"
#include "support/fail_call.h"
#include "support/fatal_stop.h"

namespace ruduvive::testing {

void ScriptedMessages::QueueAnswers(std::initializer_list<bool> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void ScriptedMessages::ErrorBox(const std::string& text) { boxes.push_back({"error", text}); }

bool ScriptedMessages::ConfirmWarning(const std::string& text) { return Answer("warning", text); }

bool ScriptedMessages::ConfirmQuestion(const std::string& text) { return Answer("question", text); }

void ScriptedMessages::NoticeBox(const std::string& text) {
  boxes.push_back({"notice", text});
  if (onNotice) onNotice(text);
}

void ScriptedMessages::SelectionNotice() {
  boxes.push_back({"selection", std::string(texts::kNothingSelected)});
}

void ScriptedMessages::FatalExit(const std::string& text) {
  std::fprintf(stderr, "fatal\n%s\n", text.c_str());
  // Unfired traps are printed after the text and change the exit status, which tells such a run
  // from a plain fatal stop.
  const std::string unfired = UnfiredTraps();
  std::fprintf(stderr, "%s", unfired.c_str());
  std::fflush(stderr);
  std::exit(unfired.empty() ? -1 : kTrapsNeverFired);
}

bool ScriptedMessages::Answer(const char* kind, const std::string& text) {
  // The box is recorded before the hook runs and the queue is looked at after it, so onConfirm can
  // see the box and may still queue its answer.
  boxes.push_back({kind, text});
  if (onConfirm) onConfirm(text);
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected " << kind << ": " << text;
    return false;
  }
  bool ok = answers_.front();
  answers_.pop_front();
  return ok;
}

void RecordingIcons::ResetImages(int expectedCount) {
  ++resets;
  expected = expectedCount;
  // The requests and tones are kept, so they add up over several resets.
  images.clear();
}

bool RecordingIcons::AppendIconFor(const std::string& workCopyPath) {
  // Recorded before the check: a missing file leaves a request but no image.
  requests.push_back(workCopyPath);
  if (!platform::ReadFileStatus(workCopyPath)) return false;
  images.push_back(workCopyPath);
  return true;
}

void RecordingIcons::AppendStandIn() { images.push_back("stand-in"); }

void RecordingIcons::SignalMissingIcon(unsigned hertz, unsigned milliseconds) {
  tones.push_back({hertz, milliseconds});
}

platform::OpenResult ScriptedShell::Open(const std::string& path) {
  calls.push_back("open " + path);
  return openResult;
}

bool ScriptedShell::OpenWithChooser(const std::string& absolutePath) {
  calls.push_back("chooser " + absolutePath);
  return acceptChooser;
}

void ScriptedShell::MinimiseMainWindow() { calls.push_back("minimise"); }


}  // namespace ruduvive::testing
