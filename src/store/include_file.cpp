// The include file: three lines an entry, in the platform's stored encoding.
//
// Saving replaces the whole file atomically, so a crash, a kill or a full disk leaves
// the list as last saved. Loading reads the whole file and splits it at line feeds, so
// a line of any length is one field and an overlong field never shifts the next ones.

#include "store/include_file.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/stored_text.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/include_file_texts.h"

namespace ruduvive {
namespace {

constexpr int kLinesPerEntry = 3;
constexpr unsigned kMissingIconHertz = 500;
constexpr unsigned kMissingIconMilliseconds = 1000;

// The stored form of every row; nullopt when a field cannot be stored.
std::optional<std::string> StoredForm(const IncludeList& rows) {
  std::string bytes;
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    for (const std::string* field : {&entry.fileName, &entry.sourceFolder, &entry.modifiedText}) {
      std::optional<std::string> stored = platform::EncodeStoredText(*field);
      if (!stored) return std::nullopt;
      bytes += *stored;
      bytes += platform::kStoredLineEnd;
    }
  }
  return bytes;
}

// Lines end at a line feed, and a carriage return before it belongs to the line end.
// A last line without a line end is still a line; only a line end is ever removed.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t feed = content.find('\n', start);
    std::size_t end = feed == std::string::npos ? content.size() : feed;
    std::size_t textEnd = end;
    if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;  // CR LF, or a cut-off one
    lines.push_back(platform::DecodeStoredText(content.substr(start, textEnd - start)));
    if (feed == std::string::npos) break;
    start = feed + 1;
  }
  return lines;
}

IncludeEntry EntryAt(const std::vector<std::string>& lines, std::size_t first) {
  auto field = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  return {field(first), field(first + 1), field(first + 2)};
}

// A name that could reach outside the work folder is never handed to the desktop: the
// row keeps the stand-in picture instead.
void AppendIconOfRow(const IncludeEntry& entry, IconPort& icons, const Beeper& beep) {
  if (IsSafeFileName(entry.fileName) &&
      icons.AppendIconFor(work_area::WorkCopyPath(entry.fileName))) {
    return;
  }
  if (beep) beep(kMissingIconHertz, kMissingIconMilliseconds);
  icons.AppendStandIn();
}

}  // namespace

bool SaveIncludeList(const IncludeList& rows, MessagePort& boxes) {
  const std::string& path = work_area::IncludeFile();
  std::optional<std::string> bytes = StoredForm(rows);
  if (!bytes) {
    boxes.ErrorBox(messages::IncludeFileWriteFailed(path, messages::kIncludeFileUnencodable));
    return false;
  }
  platform::OsStatus status = platform::ReplaceFileAtomically(path, *bytes);
  if (status) return true;
  if (platform::FailedAtOpen(status)) {
    boxes.FatalExit(std::string(messages::kIncludeFileCannotOpen));
  }
  boxes.ErrorBox(messages::IncludeFileWriteFailed(path, status.Describe(),
                                                  platform::LeftFileIncomplete(status)
                                                      ? messages::kIncludeFileMayBeIncomplete
                                                      : messages::kIncludeFileKeptAsBefore));
  return false;
}

void LoadIncludeList(IncludeList& rows, MessagePort& boxes, IconPort& icons, const Beeper& beep) {
  rows.Clear();
  std::optional<std::string> content = platform::ReadWholeFile(work_area::IncludeFile());
  if (!content) boxes.FatalExit(std::string(messages::kIncludeFileCannotOpen));

  std::vector<std::string> lines = SplitLines(*content);
  std::size_t complete = lines.size() / kLinesPerEntry;
  icons.ResetImages(static_cast<int>(complete));
  for (std::size_t row = 0; row < complete; ++row) {
    IncludeEntry entry = EntryAt(lines, row * kLinesPerEntry);
    rows.Append(entry, static_cast<int>(row));
    AppendIconOfRow(entry, icons, beep);
  }
  // An incomplete last entry is kept with its missing fields empty, and has no image;
  // the next save writes it whole.
  if (lines.size() % kLinesPerEntry != 0)
    rows.Append(EntryAt(lines, complete * kLinesPerEntry), -1);
}

}  // namespace ruduvive
