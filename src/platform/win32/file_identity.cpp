#include "platform/file_identity.h"

#include "platform/file_status.h"
#include "platform/win32/os_calls.h"

namespace platform {
namespace {

// FILETIME counts 100 ns ticks from 1601; the Unix epoch lies this many ticks later.
constexpr std::int64_t kTicksTo1970 = 116444736000000000LL;

}  // namespace

// The owner would take a security descriptor per file; size and time suffice here.
std::optional<FileIdentity> ReadFileIdentity(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!win32::Os().GetFileAttributesExW(win32::Widen(path).c_str(), GetFileExInfoStandard,
                                        &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                FILE_ATTRIBUTE_DEVICE)) != 0) {
    return std::nullopt;
  }
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime)
                                 << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
  FileIdentity identity;
  identity.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  identity.modifiedNanoseconds = (ticks - kTicksTo1970) * 100;
  return identity;
}

// Windows gives the number of names only through an opened file: the three looks stay.
NamedFile LookAtNamedFile(const std::string& path) {
  NamedFile named;
  named.plainFile = KindOfEntry(path) == EntryKind::kPlainFile;
  if (!named.plainFile) return named;
  named.otherNames = HasOtherNames(path);
  named.identity = ReadFileIdentity(path);
  return named;
}

std::string CurrentOwner() { return {}; }

}  // namespace platform
