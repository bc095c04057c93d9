/*
 * Turns the lock files beside a document into a Hold, and writes, recognises and removes this
 * desk's own record. A reader tries the record's path first and parses its one line; where there
 * is none, or it is this desk's own and passed over, the owner file names are tried in turn.
 * FolderUrl's closing slash is what later marks a record as a desk's, and IsThisDesksRecord is the
 * one test by which passing over, probing and removing tell this desk's record from another's.
 */
#include "store/holder_record.h"

#include <cstdio>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "platform/user_identity.h"

namespace ruduvive {
namespace {

constexpr std::string_view kRecordPrefix = ".~lock.";
constexpr std::string_view kRecordSuffix = "#";
constexpr std::string_view kOwnerPrefix = "~$";

// The byte offset after the first `count` UTF-8 characters of `text`.
size_t SkipCharacters(std::string_view text, size_t count) {
  size_t at = 0;
  for (; count > 0 && at < text.size(); --count) {
    // One step over the lead byte, then over its continuation bytes (10xxxxxx), so that a cut does
    // not split a character: skipping one of "éab" gives offset 2. A text with fewer characters
    // gives its size.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  // Adds 1 for a byte that starts a character and 0 for a continuation byte.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The names under which the other suite marks a document open for editing: it shortens
// long names by their first one or two characters.
std::vector<std::string> OwnerFileNames(std::string_view name) {
  std::vector<std::string> names = {std::string(kOwnerPrefix) + std::string(name)};
  // The extension counts: "a.docx" has 6 characters and gives "~$a.docx" alone, while "abcd.docx"
  // has 9 and gives "~$abcd.docx", "~$bcd.docx" and "~$cd.docx".
  if (CountCharacters(name) > 7) {
    names.push_back(std::string(kOwnerPrefix) + std::string(name.substr(SkipCharacters(name, 1))));
    names.push_back(std::string(kOwnerPrefix) + std::string(name.substr(SkipCharacters(name, 2))));
  }
  return names;
}

void AppendEscaped(std::string& line, std::string_view field) {
  for (char c : field) {
    // The backslash is escaped as well, since ParseHolderRecord takes whatever follows one
    // literally: "a,b\c" is written as "a\,b\\c".
    if (c == '\\' || c == ',' || c == ';') line += '\\';
    line += c;
  }
}

// UTF-16LE to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::string_view bytes) {
  std::string text;
  auto put = [&text](std::uint32_t c) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (c >> 18));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  // Takes two bytes at a time; an odd byte at the end is dropped.
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    std::uint32_t unit = static_cast<unsigned char>(bytes[at]) |
                         (static_cast<unsigned char>(bytes[at + 1]) << 8);
    // A high surrogate counts only with a low one after it: D83D DE00 gives 0x10000 + (0x3D << 10)
    // + 0x200 = U+1F600. Otherwise it falls through to the replacement below, and the unit after
    // it is decoded by itself.
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
      std::uint32_t low = static_cast<unsigned char>(bytes[at + 2]) |
                          (static_cast<unsigned char>(bytes[at + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    put(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
  }
  return text;
}

bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return !text.empty();
}

// What a lock file that is not a readable record tells: an office program has it.
Hold OfficeProgramHold(const std::string& lockFile, const platform::SmallFile& file) {
  Hold hold;
  hold.kind = Hold::Kind::kOfficeProgram;
  hold.lockFile = lockFile;
  // Ownership is taken over only from a file that was really read; for anything else it stays
  // false.
  hold.ownedByCurrentUser = file.kind == platform::SmallFile::Kind::kRead && file.ownedByCurrentUser;
  return hold;
}

// The owner file's modification time is when the document was opened; an owner file
// whose name cannot be read tells nothing of its holder.
Hold ReadOwnerFile(const std::string& lockFile, const platform::SmallFile& file) {
  Hold hold = OfficeProgramHold(lockFile, file);
  if (file.kind != platform::SmallFile::Kind::kRead) return hold;
  std::optional<std::string> name = ParseOwnerFile(file.bytes);
  if (!name) return hold;
  hold.record.name = *name;
  if (std::optional<platform::FileStatus> status = platform::ReadFileStatus(lockFile)) {
    hold.sinceSeconds = status->modified;
    hold.record.since = RecordTimeText(platform::ToLocalTime(status->modified));
  }
  return hold;
}

}  // namespace

std::string HolderRecordPath(const std::string& filePath) {
  return platform::FolderPart(filePath) + std::string(kRecordPrefix) +
         platform::NamePart(filePath) + std::string(kRecordSuffix);
}

std::string FormatHolderRecord(const HolderRecord& record) {
  std::string line;
  for (const std::string* field :
       {&record.name, &record.login, &record.host, &record.since, &record.url}) {
    // The field's address is compared because an empty name leaves the line empty, and the login
    // still needs its comma: ",taro,deskpc,...". Without it the fields would shift by one when
    // read back.
    if (!line.empty() || field != &record.name) line += ',';
    AppendEscaped(line, *field);
  }
  return line + ';';
}

std::optional<HolderRecord> ParseHolderRecord(std::string_view bytes) {
  std::vector<std::string> fields(1);
  bool ended = false;
  for (size_t at = 0; at < bytes.size() && !ended; ++at) {
    const char c = bytes[at];
    // The byte after a backslash is taken as it is, so an escaped comma or semicolon does not end
    // the field. A backslash as the very last byte is kept as text, and the line then fails for
    // want of its ";".
    if (c == '\\' && at + 1 < bytes.size()) {
      fields.back() += bytes[++at];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';') {
      ended = true;
    } else if (c == '\n' || c == '\r' || c == '\0') {
      return std::nullopt;
    } else {
      fields.back() += c;
    }
  }
  // Fields beyond the fifth are accepted and ignored.
  if (!ended || fields.size() < 5) return std::nullopt;
  return HolderRecord{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::optional<std::string> ParseOwnerFile(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const size_t length = static_cast<unsigned char>(bytes[0]);
  constexpr size_t kWideAt = 54;
  // Makes sure both the wide length and the whole wide name lie within the bytes: a length of 5
  // needs 54 + 2 + 10 = 66 of them.
  if (length > 0 && bytes.size() >= kWideAt + 2 + 2 * length) {
    const size_t wideLength = static_cast<unsigned char>(bytes[kWideAt]) |
                              (static_cast<unsigned char>(bytes[kWideAt + 1]) << 8);
    // The wide name is believed only when both lengths agree; otherwise the byte name is tried.
    if (wideLength == length) {
      std::string name = Utf8FromUtf16(bytes.substr(kWideAt + 2, 2 * length));
      if (!name.empty()) return name;
    }
  }
  // Only the local code page's name: its bytes are certain only where they are ASCII.
  if (length > 0 && bytes.size() > length && IsPrintableAscii(bytes.substr(1, length))) {
    return std::string(bytes.substr(1, length));
  }
  return std::nullopt;
}

std::string RecordTimeText(const platform::LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute);
  return text;
}

std::optional<platform::LocalTime> ParseRecordTime(std::string_view text) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  char tail = 0;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  // The sixth conversion catches trailing text: "05.01.2027 09:30" converts five items,
  // "05.01.2027 09:30x" six, and a shortened text fewer than five.
  if (std::sscanf(copy.c_str(), "%2d.%2d.%4d %2d:%2d%c", &day, &month, &year, &hour, &minute,
                  &tail) != 5) {
    return std::nullopt;
  }
  // "%2d" also takes a sign, so "-1" arrives here as a negative hour or minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || hour < 0 ||
      minute < 0) {
    return std::nullopt;
  }
  return platform::LocalTime{year, month, day, hour, minute, 0};
}

Hold ReadHoldFromRecord(const std::string& recordPath) {
  const platform::SmallFile file = platform::ReadSmallFile(recordPath, kMaxRecordBytes);
  if (file.kind == platform::SmallFile::Kind::kMissing) return {};
  // Whatever exists under the record's name is a hold from here on; the steps below only add to
  // what is known of it. A file that was cut, or does not parse, stays an office program's.
  Hold hold = OfficeProgramHold(recordPath, file);
  if (file.kind != platform::SmallFile::Kind::kRead || file.cut) return hold;
  std::optional<HolderRecord> record = ParseHolderRecord(file.bytes);
  if (!record) return hold;
  hold.record = *record;
  // The closing slash makes it a desk's record; back() needs the test for an empty URL before it.
  if (!record->url.empty() && record->url.back() == '/') hold.kind = Hold::Kind::kDesk;
  // A time that does not parse leaves sinceSeconds unset, while its text stays in the record.
  if (std::optional<platform::LocalTime> since = ParseRecordTime(record->since)) {
    hold.sinceSeconds = platform::FromLocalTime(*since);
  }
  return hold;
}

namespace {

Hold ReadHoldPassingOver(const std::string& filePath, bool passOverOwnRecord) {
  // Passing over this desk's record does not end the search: an office program's owner file beside
  // it is still reported.
  if (Hold hold = ReadHoldFromRecord(HolderRecordPath(filePath));
      hold.kind != Hold::Kind::kNone && !(passOverOwnRecord && IsThisDesksRecord(hold))) {
    return hold;
  }
  const std::string folder = platform::FolderPart(filePath);
  for (const std::string& name : OwnerFileNames(platform::NamePart(filePath))) {
    const std::string lockFile = folder + name;
    const platform::SmallFile file = platform::ReadSmallFile(lockFile, kMaxRecordBytes);
    // The first owner file found decides, even one that cannot be read.
    if (file.kind != platform::SmallFile::Kind::kMissing) return ReadOwnerFile(lockFile, file);
  }
  return {};
}

}  // namespace

Hold ReadHold(const std::string& filePath) { return ReadHoldPassingOver(filePath, false); }

Hold ReadOthersHold(const std::string& filePath) { return ReadHoldPassingOver(filePath, true); }

std::optional<std::string> RecordedFileName(std::string_view lockFileName) {
  // The size is tested first, so the substr calls stay in range and NAME has at least one
  // character: ".~lock.#" is refused.
  if (lockFileName.size() <= kRecordPrefix.size() + kRecordSuffix.size() ||
      lockFileName.substr(0, kRecordPrefix.size()) != kRecordPrefix ||
      lockFileName.substr(lockFileName.size() - kRecordSuffix.size()) != kRecordSuffix) {
    return std::nullopt;
  }
  return std::string(lockFileName.substr(
      kRecordPrefix.size(), lockFileName.size() - kRecordPrefix.size() - kRecordSuffix.size()));
}

std::string FolderUrl(const std::string& absoluteFolder) {
  std::string path = absoluteFolder;
  for (char& c : path) {
    if (platform::IsPathSeparator(c)) c = '/';
  }
  // ReadHoldFromRecord knows a desk by this slash, so it must be there even when the folder came
  // without one.
  if (path.empty() || path.back() != '/') path += '/';
  std::string url = "file://";
  // A drive letter's path gets the empty host; a server's name is the host itself.
  if (path.size() >= 2 && path[1] == ':') {
    url += '/';
  } else if (path.rfind("//", 0) == 0) {
    path.erase(0, 2);
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      // Works on bytes, not characters: a space becomes "%20" and "é" in UTF-8 "%C3%A9".
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0x0F];
    }
  }
  return url;
}

// The current directory is part of the identity: if it changed during a run, records written
// before would no longer be recognised as this desk's.
HolderRecord ThisDesk(const platform::LocalTime& since) {
  const platform::UserIdentity user = platform::CurrentUser();
  return {user.fullName, user.login, user.host, RecordTimeText(since),
          FolderUrl(platform::CurrentDirectory())};
}

bool IsThisDesksRecord(const Hold& hold) {
  if (hold.kind != Hold::Kind::kDesk || !hold.ownedByCurrentUser) return false;
  // The time can be left blank, since neither it nor the full name is compared.
  const HolderRecord me = ThisDesk({});
  return hold.record.login == me.login && hold.record.host == me.host && hold.record.url == me.url;
}

bool OtherLockFileBeside(const std::string& filePath, RecordBeside known) {
  const std::string record = HolderRecordPath(filePath);
  // A record that disappears between the two calls reads as no hold, which is not this desk's, so
  // the file still counts as held.
  if (known != RecordBeside::kThisDesks && platform::NameExists(record) &&
      !IsThisDesksRecord(ReadHoldFromRecord(record))) {
    return true;
  }
  const std::string folder = platform::FolderPart(filePath);
  for (const std::string& name : OwnerFileNames(platform::NamePart(filePath))) {
    // The mere presence of an owner file is enough; its content is not read.
    if (platform::NameExists(folder + name)) return true;
  }
  return false;
}

platform::OsStatus WriteHolderRecord(const std::string& filePath, const HolderRecord& record) {
  return platform::WriteNewFileWhole(HolderRecordPath(filePath), FormatHolderRecord(record),
                                platform::Visibility::kHidden);
}

bool RemoveOwnHolderRecord(const std::string& filePath) {
  const std::string record = HolderRecordPath(filePath);
  const Hold hold = ReadHoldFromRecord(record);
  if (hold.kind == Hold::Kind::kNone) return true;
  // Another holder's record is left in place and still gives true; false means that this desk's
  // own could not be removed.
  if (!IsThisDesksRecord(hold)) return true;
  return platform::RemoveFile(record).ok();
}

}  // namespace ruduvive
