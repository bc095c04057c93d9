#pragma once
// What the desk remembers of each row beyond the include file: who owned its source,
// its size and its modification time to the nanosecond when it was taken in (room for a
// hash of its content follows), when it was taken in, and whether that take-in got as
// far as marking it. With
// this a start can prove that a file found under a probe name is the row's own source.
// The file is the desk's own, beside the include file (never in the work folder, where
// every name may be a work copy), UTF-8 on every platform:
//
//   ruduvive row memory 2
//   desk 5f0c2a9e41d3b776
//   row<TAB>taking<TAB>1000<TAB>5<TAB>1767362400123456789<TAB>-<TAB>1767362460<TAB>/share/plan.txt
//
// the format and its version, the name of the desk (which its placeholders carry), then
// one line a row: state, owner ("-": none known), size, modification time, hash ("-"),
// the take-in's time in seconds since the epoch ("-": not known), and the row's source
// path, last so that it may hold any character but a line break. A file of version 1,
// whose rows have no take-in time, is read as well; the next rewrite makes it version 2.
// A later line for the same source replaces an earlier one, and a line
//
//   gone<TAB>/share/plan.txt
//
// forgets it: rows are appended as they are taken in, change their state by a later line
// and go by a gone line, so that a command on a long list appends a line instead of
// rewriting the file. Two more lines tell how the desk's last run ended:
//
//   running
//   ended<TAB>6288890<TAB>1767362460123456789
//
// "running" goes in before a run changes anything, and "ended" with the include file's
// size and modification time once it has ended with nothing half done: a start that
// finds that line last, over that include file, has nothing of a killed command to mend.
// A reader that knows none of these lines passes over them (as it does a torn line) and
// rewrites the file whole at its next change. The file is rewritten whole, as safely as
// the include file, when the lines that no longer tell anything outnumber the rows. A
// missing or garbled file is a memory of nothing.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_identity.h"
#include "platform/os_status.h"
#include "store/include_list.h"

namespace ruduvive {

inline constexpr char kRowMemoryFileName[] = "include-memory.txt";

struct RememberedRow {
  // kTakingIn from the take-in's start until the drop has ended; a row still so at a
  // start may have a source that was never marked.
  enum class State { kTakingIn, kTakenIn };
  State state = State::kTakingIn;
  platform::FileIdentity source;  // the source file as it was taken in
  std::string hash;               // of the content; empty until something fills it
  std::int64_t takenInAt = 0;     // seconds since the epoch when taken in; 0 not known
};

class RowMemory {
 public:
  // The file as it is; a memory of nothing with a new desk name when it is missing or
  // garbled (HoldsFile() false then).
  static RowMemory Read();

  const std::string& Desk() const { return desk_; }
  // The memory of the row whose source is `sourcePath`; nullptr when there is none.
  const RememberedRow* Find(const std::string& sourcePath) const;
  // The source paths of every remembered row.
  std::vector<std::string> Sources() const;
  // Whether the file on disk holds just this memory, each line whole, so that a row may
  // be appended to it.
  bool HoldsFile() const { return holdsFile_; }

  // Puts the row's memory on disk: appended (flushed) to a file that HoldsFile(),
  // otherwise the whole file rewritten.
  platform::OsStatus Remember(const std::string& sourcePath, const RememberedRow& row);
  // The same for several rows, in one write and one flush.
  platform::OsStatus Remember(const std::vector<std::pair<std::string, RememberedRow>>& rows);
  // Forgets every row whose source no row of `rows` names, and marks the given sources
  // taken in; rewrites the file when that changed anything or when it does not hold the
  // memory. OK when nothing needed writing.
  platform::OsStatus KeepListedRows(const IncludeList& rows,
                                    const std::vector<std::string>& takenIn = {});

  // Forgets the row in this memory only; the file learns it at the next rewrite.
  void ForgetInMemory(const std::string& sourcePath) { rows_.erase(sourcePath); }

  // Rewrites the whole file from this memory.
  platform::OsStatus Write();

  // The memory of one row read from the file as it is, without reading the rest into
  // memory; nullopt when the file does not remember that source.
  static std::optional<RememberedRow> ReadRow(const std::string& sourcePath);
  // Appends a gone line for each source (no read of the file). A file that does not end
  // in a whole line, or is missing, takes nothing: the rows stay remembered, which only
  // ever proves more, until the next rewrite that leaves out the rows not listed.
  static platform::OsStatus Forget(const std::vector<std::string>& sourcePaths);

  // The quick look of a start: the desk's name when the file's last line says that the
  // desk's last run ended with nothing half done, over the include file as it is now;
  // nullopt otherwise (then the start mends).
  static std::optional<std::string> DeskIfLastRunEnded();
  // Appends "running", flushed, before a run changes anything.
  static platform::OsStatus MarkRunning();
  // Appends the "ended" line for the include file as it is now.
  static platform::OsStatus MarkEnded();

 private:
  std::string desk_;
  std::unordered_map<std::string, RememberedRow> rows_;  // by source path
  bool holdsFile_ = false;
};

// The path of the memory file in the working area.
const std::string& RowMemoryFile();

}  // namespace ruduvive
