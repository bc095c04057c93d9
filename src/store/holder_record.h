#pragma once
// Who holds a shared file, as the share itself tells it: the lock files that office
// suites leave beside a document they have open, and the record a desk leaves beside a
// file it has taken in, written in the same convention so that office programs and
// colleagues' desks read it alike. The one reader of every lock-file convention.
//
// A record is the file `.~lock.NAME#` in the file's folder, holding one line
//
//   Taro Yamada,taro,deskpc,05.01.2027 09:30,file:///home/taro/desk/;
//
// the holder's full name (may be empty), login, machine, the local time the hold began
// (DD.MM.YYYY HH:MM) and a URL, each field with `\`, `,` and `;` escaped by a backslash,
// UTF-8. An office program puts its profile's URL last; a desk puts the URL of its
// working area, a folder, which ends in `/`: that is how a reader tells the two apart.
// The other suite's owner file `~$NAME` (`~$` replacing the first one or two characters
// of a long name) starts with a byte giving the length of the user's name in the local
// code page, that name, and at offset 54 a 16-bit length and the name in UTF-16LE.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/local_time.h"
#include "platform/os_status.h"

namespace ruduvive {

// No record is read past this many bytes: anything longer is not one.
inline constexpr std::size_t kMaxRecordBytes = 4096;

struct HolderRecord {
  std::string name;   // the full name; empty when none was known
  std::string login;
  std::string host;
  std::string since;  // "DD.MM.YYYY HH:MM", local time of the holder's machine
  std::string url;
};

// The record's path for the file at `filePath`: beside it, `.~lock.` + name + `#`.
std::string HolderRecordPath(const std::string& filePath);

std::string FormatHolderRecord(const HolderRecord& record);
// nullopt for anything but a line of at least five fields ending in `;` (what follows
// the `;` is not looked at).
std::optional<HolderRecord> ParseHolderRecord(std::string_view bytes);
// The user's name in an owner file, as far as it can be read; nullopt when nothing can.
std::optional<std::string> ParseOwnerFile(std::string_view bytes);

// The record's time text for a local time, and back.
std::string RecordTimeText(const platform::LocalTime& t);
std::optional<platform::LocalTime> ParseRecordTime(std::string_view text);

// What the lock files beside a file say.
struct Hold {
  enum class Kind {
    kNone,           // no lock file beside it
    kDesk,           // a desk's record: taken in
    kOfficeProgram,  // an office program's lock file, read or not
  };
  Kind kind = Kind::kNone;
  HolderRecord record;           // the fields that could be read; all empty when none
  std::optional<std::int64_t> sinceSeconds;  // when known, seconds since the epoch
  std::string lockFile;          // the path of the lock file found
  bool ownedByCurrentUser = false;  // a regular file that belongs to this user
};

// Reads the lock files beside `filePath`: a record first, then the owner files. Reads at
// most kMaxRecordBytes of each, never through a link and never waiting on a FIFO; a
// lock file that cannot be read, or is no regular file, still counts as an office
// program's (nothing known of it).
Hold ReadHold(const std::string& filePath);
// The same, passing over this desk's own record: who else holds the file.
Hold ReadOthersHold(const std::string& filePath);
// The same for a record file whose name the caller found in a listing.
Hold ReadHoldFromRecord(const std::string& recordPath);
// Whether a lock-file name is a record's (`.~lock.NAME#`); the NAME when it is.
std::optional<std::string> RecordedFileName(std::string_view lockFileName);

// This desk as a record names it: the user, this machine, the working area.
HolderRecord ThisDesk(const platform::LocalTime& since);
// The working area's URL: file:///path/ on POSIX, file:///C:/path/ or file://server/share/
// on Windows, each byte outside the URL's plain characters percent-encoded.
std::string FolderUrl(const std::string& absoluteFolder);

// Whether the hold is this desk's own record: a regular file of this user whose login,
// machine and working area are this desk's.
bool IsThisDesksRecord(const Hold& hold);

// True when a lock file lies beside `filePath` that is not this desk's own record: the
// sign that somebody has it open, where the platform cannot tell by itself (a rename of
// an open file succeeds on POSIX). One left behind by a crash counts as well. A caller
// that has just made this desk's record beside the file, or found it there, says so
// (kThisDesks): only the other lock files are looked for then.
enum class RecordBeside { kUnknown, kThisDesks };
bool OtherLockFileBeside(const std::string& filePath,
                         RecordBeside record = RecordBeside::kUnknown);

// Creates this desk's record beside the file; it must not exist yet (so two desks that
// take one file at once cannot both write one). Hidden where the system has the
// attribute. A failure at the creation (OsFailure::kOpen) means a record or something
// else is there.
platform::OsStatus WriteHolderRecord(const std::string& filePath, const HolderRecord& record);
// Removes the record beside the file when it is this desk's own; true when none of this
// desk's is left there (never there, or removed).
bool RemoveOwnHolderRecord(const std::string& filePath);

}  // namespace ruduvive
