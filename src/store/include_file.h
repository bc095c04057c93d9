#pragma once
// The include file: three lines an entry (fileName, sourceFolder, modifiedText), no
// header, in the platform's stored encoding and line end. CR LF and a lone LF both read;
// lines of any length are read whole.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os_status.h"
#include "store/include_list.h"

namespace ruduvive {

struct SaveOutcome {
  enum class Kind {
    kSaved,
    kUnencodable,      // a field the stored encoding cannot hold; nothing was written
    kCannotOpen,       // the file or its temporary could not be opened or created at all
    kNotWritten,       // writing failed later; the file holds the list as last saved
    kMayBeIncomplete,  // rewritten in place (no temporary allowed) and that failed
  };
  Kind kind = Kind::kSaved;
  platform::OsStatus os;  // the failed call, for every kind but kSaved and kUnencodable

  bool saved() const { return kind == Kind::kSaved; }
};

// Rewrites the include file from every row, crash-safe (old or new file, never a torn
// one, except for kMayBeIncomplete). The rows are never changed.
SaveOutcome WriteIncludeFile(const IncludeList& rows);

// Adds the entry's three lines at the end of the include file, flushed to the disk: a
// row costs its own lines instead of a rewrite of every row. Only for a file known to
// hold the whole list as last written by this desk (each entry whole); a failed append
// leaves the file as it was, as far as the platform can cut it back.
SaveOutcome AppendToIncludeFile(const IncludeEntry& entry);
// The same for several entries: one write and one flush for all of them.
SaveOutcome AppendToIncludeFile(const std::vector<IncludeEntry>& entries);

struct ReadOutcome {
  std::vector<IncludeEntry> entries;  // in the file's order
  // The last entry had fewer than three lines; its missing fields are empty.
  bool lastIncomplete = false;
};

// The entries of the include file; nullopt when it cannot be opened or is no regular
// file, the system's reason then in `failure` where one is given.
std::optional<ReadOutcome> ReadIncludeFile(platform::OsStatus* failure = nullptr);

// The include file's entries handed over one by one as they are decoded, so that a
// reader builds its own rows without a list of them in between: `expect` first hears
// how many follow and how many of them are whole, with the file's text, then `take` gets
// each entry, whether it is whole (an incomplete last entry has its missing fields
// empty) and its lines in that text (IncludeList::Row::stored: empty unless they are
// byte for byte what a save writes of the entry). False when the file cannot be read,
// as ReadIncludeFile.
struct EntryReader {
  std::function<void(std::size_t entries, std::size_t wholeEntries,
                     const std::shared_ptr<const std::string>& text)>
      expect;
  std::function<void(IncludeEntry entry, bool whole, std::string_view stored)> take;
};
bool ReadIncludeFileEntries(const EntryReader& reader, platform::OsStatus* failure = nullptr);

// The include file's entries one after the other, each as its lines in the stored
// encoding without their line ends (platform::AppendDecodedStoredText makes them text),
// `count` of them: 3, or fewer for an incomplete last entry. Builds no list, for a reader
// that only passes the rows on. False when the file cannot be read, as ReadIncludeFile.
using StoredEntryVisitor = std::function<void(const std::string_view* lines, std::size_t count)>;
bool VisitIncludeFile(const StoredEntryVisitor& visit, platform::OsStatus* failure = nullptr);

// True when a link, a FIFO or the like (no regular file, no folder) stands where the
// include file should be: it is neither read nor written then (a FIFO would block every command, a link
// would carry the saves elsewhere).
bool IncludeFileIsNoRegularFile();

}  // namespace ruduvive
