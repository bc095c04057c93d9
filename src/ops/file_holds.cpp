/*
 * Turns the lock files beside shared files into a state per file and into message text that names
 * the holder. Both lookups pass the hold they read through one conversion, which sets the state
 * and, for a desk, decodes the recorded URL into a folder path. The single lookup also checks the
 * entry's kind and whether it is writable; the folder lookup goes by the listing and the records,
 * so it never reports a file as read-only without a record.
 */
#include "ops/file_holds.h"

#include <set>

#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "ops/texts/holder_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::holder;

// Gives -1 for anything but a hex digit, which is how the URL decoding tells an escape from a
// plain percent sign.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

FileHold FromHold(const std::string& path, const Hold& hold) {
  FileHold found{FileHold::State::kFree, path, hold, {}};
  switch (hold.kind) {
    case Hold::Kind::kDesk:
      found.state = FileHold::State::kTakenByDesk;
      found.folder = FolderOfUrl(hold.record.url);
      break;
    case Hold::Kind::kOfficeProgram:
      found.state = FileHold::State::kOpenInOfficeProgram;
      break;
    case Hold::Kind::kNone:
      break;
  }
  return found;
}

}  // namespace

std::string FolderOfUrl(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  // Text without the scheme comes back untouched, with no decoding and no change of separators.
  if (url.rfind(kScheme, 0) != 0) return url;
  std::string path;
  for (size_t at = kScheme.size(); at < url.size(); ++at) {
    // An escape needs two hex digits after the percent sign; otherwise the sign is kept as it
    // stands. "%20" gives 2 * 16 + 0 = 32, a space, while a closing "%4" stays "%4".
    if (url[at] == '%' && at + 2 < url.size() && HexValue(url[at + 1]) >= 0 &&
        HexValue(url[at + 2]) >= 0) {
      path += static_cast<char>(HexValue(url[at + 1]) * 16 + HexValue(url[at + 2]));
      at += 2;
    } else {
      path += url[at];
    }
  }
  // file:///C:/desk/ is C:\desk on the system that wrote it; file://server/share/ a share.
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') {
    path.erase(0, 1);
    for (char& c : path) c = c == '/' ? '\\' : c;
  } else if (!path.empty() && path[0] != '/') {
    path = "//" + path;
  }
  // A lone "/" is kept, since dropping it would leave an empty path.
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string HolderLines(const Hold& hold) {
  const HolderRecord& r = hold.record;
  switch (hold.kind) {
    case Hold::Kind::kDesk:
      return text::DeskHolderLines(r.name, r.login, r.host, FolderOfUrl(r.url), r.since);
    case Hold::Kind::kOfficeProgram:
      return text::OfficeHolderLines(r.name.empty() ? r.login : r.name, r.since);
    case Hold::Kind::kNone:
      break;
  }
  return {};
}

std::string WithHolderOf(const std::string& path, const std::string& inUseRefusal) {
  const Hold hold = ReadOthersHold(path);
  switch (hold.kind) {
    case Hold::Kind::kDesk: return text::WithDeskHolder(inUseRefusal, HolderLines(hold));
    case Hold::Kind::kOfficeProgram: return text::WithOfficeHolder(inUseRefusal, HolderLines(hold));
    case Hold::Kind::kNone: break;
  }
  return inUseRefusal;
}

FileHold LookUpHold(const std::string& path) {
  const platform::EntryKind kind = platform::KindOfEntry(path);
  if (kind != platform::EntryKind::kPlainFile) {
    return {FileHold::State::kNotThere, path, {}, {}};
  }
  FileHold found = FromHold(path, ReadHold(path));
  // Writability matters only when no hold was found, so a recorded holder is never replaced by the
  // read-only state.
  if (found.state == FileHold::State::kFree && !platform::IsWritable(path)) {
    found.state = FileHold::State::kReadOnlyWithoutRecord;
  }
  return found;
}

std::optional<std::vector<FileHold>> LookUpHoldsInFolder(const std::string& folder) {
  std::optional<std::vector<std::string>> names = platform::ListFolder(folder);
  if (!names) return std::nullopt;
  const std::set<std::string> present(names->begin(), names->end());
  std::vector<FileHold> held;
  for (const std::string& name : *names) {
    std::optional<std::string> recorded = RecordedFileName(name);
    // A lock file whose own file is missing from the same listing is skipped. The names are
    // compared exactly, so a different case counts as missing.
    if (!recorded || present.count(*recorded) == 0) continue;
    const std::string path = platform::JoinPath(folder, *recorded);
    held.push_back(FromHold(path, ReadHoldFromRecord(platform::JoinPath(folder, name))));
  }
  return held;
}

}  // namespace ruduvive
