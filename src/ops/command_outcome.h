#pragma once
// How a command on a row (or on one dropped item) ended, for front ends that report it:
// the terminal's exit status and its lines of what was done. The user has already been
// told of every refusal and question.

#include <string>

namespace ruduvive {

struct CommandOutcome {
  enum Kind {
    kDone,             // did what was asked
    kDeclined,         // a question was answered Cancel
    kNothingSelected,  // no row to act on: only the selection notice shown
    kRefused,          // refused (held, unsafe, not a plain file, a check or a step failed)
    kCancelled,        // the user stopped a copy that may be stopped
  };

  CommandOutcome(Kind kind = kRefused) : kind(kind) {}  // NOLINT: a kind is an outcome

  Kind kind;
  std::string fileName;      // the row or item acted on, where there was one
  std::string sourceFolder;  // its source folder, ending with a separator
  std::string snapshot;      // the backup folder written for it; empty when none
  // Done, but the include file could not be rewritten afterwards (told): what the file
  // says is not what was done.
  bool listUnsaved = false;
  // Refused because somebody else holds the file: another desk's record, an office
  // program's lock file, the read-only mark, or in use. It may come free.
  bool heldByOther = false;

  bool done() const { return kind == kDone; }
  friend bool operator==(const CommandOutcome& outcome, Kind kind) {
    return outcome.kind == kind;
  }
};

}  // namespace ruduvive
