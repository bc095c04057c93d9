// The include file: three lines an entry, in the platform's stored encoding.
//
// Saving replaces the whole file atomically, so a crash, a kill or a full disk leaves
// the list as last saved; a row added during a drop is appended to a file so saved. Loading reads the whole file and splits it at line feeds, so
// a line of any length is one field and an overlong field never shifts the next ones.
// Neither tells the user anything: the list control reports what the outcome says.

#include "store/include_file.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/stored_text.h"
#include "store/work_area.h"

namespace ruduvive {
namespace {

constexpr std::size_t kLinesPerEntry = 3;

// Adds the stored form of the entry to `bytes`; false when a field cannot be stored.
bool AppendStoredEntry(const IncludeEntry& entry, std::string& bytes) {
  for (const std::string* field : {&entry.fileName, &entry.sourceFolder, &entry.modifiedText}) {
    if (!platform::AppendEncodedStoredText(*field, bytes)) return false;
    bytes += platform::kStoredLineEnd;
  }
  return true;
}

// The stored form of every row; nullopt when a field cannot be stored. Rows loaded from
// the file give their lines as they were read, neighbours in one piece.
std::optional<std::string> StoredForm(const IncludeList& rows) {
  std::string bytes;
  std::size_t expected = 0;  // as long as UTF-8 has it, which a code page rarely exceeds
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeList::Row& at = rows.At(row);
    const IncludeEntry& entry = at.entry;
    expected += at.stored.empty() ? entry.fileName.size() + entry.sourceFolder.size() +
                                        entry.modifiedText.size() + 6
                                  : at.stored.size();
  }
  bytes.reserve(expected);
  std::string_view run;  // stored lines that follow each other in the loaded text
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeList::Row& at = rows.At(row);
    if (!at.stored.empty() && !run.empty() && run.data() + run.size() == at.stored.data()) {
      run = std::string_view(run.data(), run.size() + at.stored.size());
      continue;
    }
    bytes += run;
    run = at.stored;
    if (run.empty() && !AppendStoredEntry(at.entry, bytes)) return std::nullopt;
  }
  bytes += run;
  return bytes;
}

SaveOutcome OutcomeOf(const platform::OsStatus& status) {
  using Kind = SaveOutcome::Kind;
  if (status) return {Kind::kSaved, status};
  if (platform::FailedAtOpen(status)) return {Kind::kCannotOpen, status};
  if (platform::LeftFileIncomplete(status)) return {Kind::kMayBeIncomplete, status};
  return {Kind::kNotWritten, status};
}

// Lines end at a line feed, and a carriage return before it belongs to the line end.
// A last line without a line end is still a line; only a line end is ever removed.
// Every three lines are handed to `visit` as one entry, the last one with fewer where
// the file ends early.
template <typename Visit>
void SplitIntoEntries(std::string_view content, Visit&& visit) {
  std::string_view fields[kLinesPerEntry];
  std::size_t count = 0;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t feed = content.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? content.size() : feed;
    std::size_t textEnd = end;
    if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;  // CR LF, or a cut-off one
    fields[count++] = content.substr(start, textEnd - start);
    if (count == kLinesPerEntry) {
      visit(fields, count);
      count = 0;
    }
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  if (count > 0) visit(fields, count);
}

// The lines of the content, as SplitIntoEntries finds them.
std::size_t LinesIn(std::string_view content) {
  std::size_t feeds = 0;
  for (std::size_t at = content.find('\n'); at != std::string_view::npos;
       at = content.find('\n', at + 1)) {
    ++feeds;
  }
  return feeds + (!content.empty() && content.back() != '\n' ? 1 : 0);
}

// The entry's lines as they stand in `content`, line ends included, when each of them
// ends in the stored line end, as a save writes it; empty otherwise.
std::string_view StoredLinesOf(std::string_view content, const std::string_view* fields,
                               std::size_t count) {
  if (count != kLinesPerEntry) return {};
  const std::string_view lineEnd(platform::kStoredLineEnd);
  const char* const contentEnd = content.data() + content.size();
  for (std::size_t field = 0; field < count; ++field) {
    const char* const end = fields[field].data() + fields[field].size();
    if (static_cast<std::size_t>(contentEnd - end) < lineEnd.size() ||
        std::string_view(end, lineEnd.size()) != lineEnd) {
      return {};
    }
    if (field + 1 < count && end + lineEnd.size() != fields[field + 1].data()) return {};
  }
  const char* const end = fields[count - 1].data() + fields[count - 1].size() + lineEnd.size();
  return std::string_view(fields[0].data(), static_cast<std::size_t>(end - fields[0].data()));
}

// Each line is decoded straight into its field, so the file's text is copied once.
void DecodeInto(const std::string_view* stored, std::size_t count, IncludeEntry& entry) {
  std::string* fields[] = {&entry.fileName, &entry.sourceFolder, &entry.modifiedText};
  for (std::size_t field = 0; field < count; ++field) {
    platform::AppendDecodedStoredText(stored[field], *fields[field]);
  }
}

ReadOutcome EntriesOf(std::string_view content) {
  ReadOutcome read;
  read.entries.reserve((LinesIn(content) + kLinesPerEntry - 1) / kLinesPerEntry);
  SplitIntoEntries(content, [&](const std::string_view* stored, std::size_t count) {
    DecodeInto(stored, count, read.entries.emplace_back());
    read.lastIncomplete = count < kLinesPerEntry;
  });
  return read;
}

}  // namespace

SaveOutcome WriteIncludeFile(const IncludeList& rows) {
  std::optional<std::string> bytes = StoredForm(rows);
  if (!bytes) return {SaveOutcome::Kind::kUnencodable, {}};
  // The user's list must be savable in any folder they keep it in, even one that lets
  // them write the file but create nothing beside it.
  return OutcomeOf(platform::ReplaceFileContent(work_area::IncludeFile(), *bytes,
                                                platform::InPlace::kWhenFolderRefusesTemporary));
}

SaveOutcome AppendToIncludeFile(const IncludeEntry& entry) {
  return AppendToIncludeFile(std::vector<IncludeEntry>{entry});
}

SaveOutcome AppendToIncludeFile(const std::vector<IncludeEntry>& entries) {
  std::string bytes;
  for (const IncludeEntry& entry : entries) {
    if (!AppendStoredEntry(entry, bytes)) return {SaveOutcome::Kind::kUnencodable, {}};
  }
  return OutcomeOf(platform::AppendToFile(work_area::IncludeFile(), bytes));
}

std::optional<ReadOutcome> ReadIncludeFile(platform::OsStatus* failure) {
  std::optional<std::string> content = platform::ReadWholeFile(work_area::IncludeFile(), failure);
  if (!content) return std::nullopt;

  return EntriesOf(*content);
}

bool VisitIncludeFile(const StoredEntryVisitor& visit, platform::OsStatus* failure) {
  std::optional<std::string> content = platform::ReadWholeFile(work_area::IncludeFile(), failure);
  if (!content) return false;
  SplitIntoEntries(*content, [&](const std::string_view* stored, std::size_t count) {
    visit(stored, count);
  });
  return true;
}

bool ReadIncludeFileEntries(const EntryReader& reader, platform::OsStatus* failure) {
  std::optional<std::string> read = platform::ReadWholeFile(work_area::IncludeFile(), failure);
  if (!read) return false;
  const auto content = std::make_shared<const std::string>(std::move(*read));
  const std::size_t lines = LinesIn(*content);
  reader.expect((lines + kLinesPerEntry - 1) / kLinesPerEntry, lines / kLinesPerEntry, content);
  SplitIntoEntries(*content, [&](const std::string_view* stored, std::size_t count) {
    IncludeEntry entry;
    DecodeInto(stored, count, entry);
    reader.take(std::move(entry), count == kLinesPerEntry,
                StoredLinesOf(*content, stored, count));
  });
  return true;
}

bool IncludeFileIsNoRegularFile() {
  return platform::HoldsLinkOrSpecialFile(work_area::IncludeFile());
}

}  // namespace ruduvive
