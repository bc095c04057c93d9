#include "store/row_memory.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <unordered_set>
#include <string_view>

#include "platform/file_system.h"
#include "store/work_area.h"

namespace ruduvive {
namespace {

constexpr std::string_view kHeader = "ruduvive row memory 2";
// The first version, whose rows have no take-in time.
constexpr std::string_view kHeaderWithoutTakeInTime = "ruduvive row memory 1";
constexpr std::string_view kDeskTag = "desk ";
constexpr std::string_view kRowTag = "row";
constexpr std::string_view kTakingIn = "taking";
constexpr std::string_view kTakenIn = "taken";
constexpr std::string_view kGoneTag = "gone\t";
constexpr std::string_view kRunning = "running";
constexpr std::string_view kEndedTag = "ended\t";

// A name no other desk is likely ever to have drawn: what the system's randomness gives,
// mixed with the clock for a platform whose randomness is weak.
std::string NewDeskName() {
  std::random_device random;
  std::uint64_t value = (static_cast<std::uint64_t>(random()) << 32) ^ random() ^
                        static_cast<std::uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count()) *
                            0x9E3779B97F4A7C15ULL;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string RowLine(const std::string& sourcePath, const RememberedRow& row) {
  std::string line(kRowTag);
  line += '\t';
  line += row.state == RememberedRow::State::kTakingIn ? kTakingIn : kTakenIn;
  line += '\t' + (row.source.owner.empty() ? std::string("-") : row.source.owner);
  line += '\t' + std::to_string(row.source.size);
  line += '\t' + std::to_string(row.source.modifiedNanoseconds);
  line += '\t' + (row.hash.empty() ? std::string("-") : row.hash);
  line += '\t' + (row.takenInAt == 0 ? std::string("-") : std::to_string(row.takenInAt));
  line += '\t' + sourcePath + '\n';
  return line;
}

std::optional<std::int64_t> Number(const std::string& text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  std::size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return start == 1 ? -value : value;
}

// One row line; nullopt when it is not one (a torn or foreign line is passed over).
std::optional<std::pair<std::string, RememberedRow>> ParseRow(std::string_view line,
                                                              bool hasTakeInTime) {
  std::vector<std::string> fields;
  for (int field = 0; field < (hasTakeInTime ? 7 : 6); ++field) {
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields.emplace_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  if (fields[0] != kRowTag || line.empty()) return std::nullopt;
  RememberedRow row;
  if (fields[1] == kTakenIn) {
    row.state = RememberedRow::State::kTakenIn;
  } else if (fields[1] != kTakingIn) {
    return std::nullopt;
  }
  std::optional<std::int64_t> size = Number(fields[3]);
  std::optional<std::int64_t> modified = Number(fields[4]);
  if (!size || *size < 0 || !modified) return std::nullopt;
  row.source.owner = fields[2] == "-" ? "" : fields[2];
  row.source.size = static_cast<std::uint64_t>(*size);
  row.source.modifiedNanoseconds = *modified;
  row.hash = fields[5] == "-" ? "" : fields[5];
  if (hasTakeInTime && fields[6] != "-") {
    std::optional<std::int64_t> takenInAt = Number(fields[6]);
    if (!takenInAt) return std::nullopt;
    row.takenInAt = *takenInAt;
  }
  return std::make_pair(std::string(line), row);
}

// The "ended" line for the include file as it is now; empty when it cannot be looked at.
std::string EndedLine() {
  const std::optional<platform::FileIdentity> include =
      platform::ReadFileIdentity(work_area::IncludeFile());
  if (!include) return {};
  return std::string(kEndedTag) + std::to_string(include->size) + '\t' +
         std::to_string(include->modifiedNanoseconds) + '\n';
}

}  // namespace

const std::string& RowMemoryFile() {
  static const std::string path = work_area::Folder() + kRowMemoryFileName;
  return path;
}

RowMemory RowMemory::Read() {
  RowMemory memory;
  std::optional<std::string> content = platform::ReadWholeFile(RowMemoryFile());
  std::vector<std::string_view> lines;
  if (content) {
    std::string_view rest(*content);
    while (!rest.empty()) {
      std::size_t feed = rest.find('\n');
      std::string_view line = rest.substr(0, feed);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      if (feed == std::string_view::npos) break;
      rest.remove_prefix(feed + 1);
    }
  }
  const bool hasTakeInTime = !lines.empty() && lines[0] == kHeader;
  if (lines.size() < 2 || (!hasTakeInTime && lines[0] != kHeaderWithoutTakeInTime) ||
      lines[1].substr(0, kDeskTag.size()) != kDeskTag ||
      lines[1].size() == kDeskTag.size()) {
    memory.desk_ = NewDeskName();
    return memory;
  }
  memory.desk_ = std::string(lines[1].substr(kDeskTag.size()));
  // An older file cannot take an appended row of this version.
  bool everyLineWhole = content->back() == '\n' && hasTakeInTime;
  std::size_t spentLines = 0;  // lines that a rewrite would leave out
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (hasTakeInTime && line.substr(0, kGoneTag.size()) == kGoneTag) {
      memory.rows_.erase(std::string(line.substr(kGoneTag.size())));
      spentLines += 2;
    } else if (hasTakeInTime && (line == kRunning || line.substr(0, kEndedTag.size()) == kEndedTag)) {
      ++spentLines;
    } else if (auto row = ParseRow(line, hasTakeInTime)) {
      memory.rows_[row->first] = row->second;
    } else {
      everyLineWhole = false;
    }
  }
  const std::size_t rowLines = lines.size() - 2 - spentLines;
  if (rowLines > memory.rows_.size()) spentLines += rowLines - memory.rows_.size();
  // The next change rewrites a file that has grown to more than twice what it tells.
  memory.holdsFile_ = everyLineWhole && spentLines <= memory.rows_.size() + 64;
  return memory;
}

std::vector<std::string> RowMemory::Sources() const {
  std::vector<std::string> sources;
  for (const auto& entry : rows_) sources.push_back(entry.first);
  return sources;
}

const RememberedRow* RowMemory::Find(const std::string& sourcePath) const {
  auto found = rows_.find(sourcePath);
  return found == rows_.end() ? nullptr : &found->second;
}

platform::OsStatus RowMemory::Remember(const std::string& sourcePath, const RememberedRow& row) {
  return Remember({{sourcePath, row}});
}

platform::OsStatus RowMemory::Remember(
    const std::vector<std::pair<std::string, RememberedRow>>& rows) {
  std::string lines;
  for (const auto& [sourcePath, row] : rows) {
    rows_[sourcePath] = row;
    lines += RowLine(sourcePath, row);
  }
  if (!holdsFile_) return Write();
  platform::OsStatus appended = platform::AppendToFile(RowMemoryFile(), lines);
  holdsFile_ = appended.ok();
  return appended;
}

platform::OsStatus RowMemory::KeepListedRows(const IncludeList& rows,
                                             const std::vector<std::string>& takenIn) {
  std::unordered_set<std::string> listed;
  listed.reserve(static_cast<std::size_t>(rows.Count()));
  for (int row = 0; row < rows.Count(); ++row) {
    listed.insert(rows.Entry(row).sourceFolder + rows.Entry(row).fileName);
  }
  bool changed = false;
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (listed.count(it->first) == 0) {
      it = rows_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  for (const std::string& source : takenIn) {
    auto found = rows_.find(source);
    if (found == rows_.end() || found->second.state == RememberedRow::State::kTakenIn) continue;
    found->second.state = RememberedRow::State::kTakenIn;
    changed = true;
  }
  if (!changed && holdsFile_) return platform::OsStatus::Ok();
  return Write();
}

namespace {

// What the lines of `text` last say of the source: a row, or nullopt for a gone line;
// `decided` false when no whole line of `text` names it. Only lines that end in a line
// feed count, and a first line that `text` may begin inside of (`cutAtStart`) does not.
std::optional<RememberedRow> LastWordOn(std::string_view text, bool cutAtStart,
                                        const std::string& sourcePath, bool hasTakeInTime,
                                        bool& decided) {
  decided = false;
  if (cutAtStart) {
    const std::size_t firstFeed = text.find('\n');
    if (firstFeed == std::string_view::npos) return std::nullopt;
    text.remove_prefix(firstFeed + 1);
  }
  // A line that names the source ends with a tab, the path and a line end.
  const std::string needle = '\t' + sourcePath + '\n';
  for (std::size_t at = text.rfind(needle); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : text.rfind(needle, at - 1)) {
    const std::size_t end = at + needle.size() - 1;
    const std::size_t feedBefore = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    const std::size_t start = feedBefore == std::string_view::npos ? 0 : feedBefore + 1;
    const std::string_view line = text.substr(start, end - start);
    if (hasTakeInTime && line.substr(0, kGoneTag.size()) == kGoneTag) {
      if (line.substr(kGoneTag.size()) == sourcePath) {
        decided = true;
        return std::nullopt;
      }
    } else if (auto row = ParseRow(line, hasTakeInTime); row && row->first == sourcePath) {
      decided = true;
      return row->second;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<RememberedRow> RowMemory::ReadRow(const std::string& sourcePath) {
  constexpr std::size_t kHeaderBytes = 64;
  const platform::SmallFile head = platform::ReadSmallFile(RowMemoryFile(), kHeaderBytes);
  if (head.kind != platform::SmallFile::Kind::kRead) return std::nullopt;
  std::string_view header(head.bytes);
  const std::size_t headerEnd = header.find('\n');
  if (headerEnd == std::string_view::npos) return std::nullopt;
  header = header.substr(0, headerEnd);
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  const bool hasTakeInTime = header == kHeader;
  if (!hasTakeInTime && header != kHeaderWithoutTakeInTime) return std::nullopt;
  // The newest lines are last, and a row's last line tells: ever longer ends of the file
  // are looked at, so that a row taken in lately costs a few blocks of a long memory.
  // The header's line is no row's, so the whole file may be searched as one text.
  for (std::size_t tail = 64 * 1024;; tail *= 16) {
    const platform::SmallFile end = platform::ReadEndOfFile(RowMemoryFile(), tail);
    if (end.kind != platform::SmallFile::Kind::kRead) return std::nullopt;
    bool decided = false;
    std::optional<RememberedRow> found =
        LastWordOn(end.bytes, end.cut, sourcePath, hasTakeInTime, decided);
    if (decided || !end.cut) return found;
  }
}

platform::OsStatus RowMemory::Forget(const std::vector<std::string>& sourcePaths) {
  if (sourcePaths.empty()) return platform::OsStatus::Ok();
  std::string lines;
  for (const std::string& source : sourcePaths) lines += std::string(kGoneTag) + source + '\n';
  return platform::AppendToFile(RowMemoryFile(), lines);
}

// The header and the desk's name at the start, the ended line at the end: only those are
// read, so that a long memory costs this look nothing.
std::optional<std::string> RowMemory::DeskIfLastRunEnded() {
  constexpr std::size_t kLookedAt = 4096;  // far more than those lines ever take
  const platform::SmallFile head = platform::ReadSmallFile(RowMemoryFile(), kLookedAt);
  const platform::SmallFile tail = platform::ReadEndOfFile(RowMemoryFile(), kLookedAt);
  using Kind = platform::SmallFile::Kind;
  if (head.kind != Kind::kRead || tail.kind != Kind::kRead) return std::nullopt;
  const std::string_view start(head.bytes);
  if (start.substr(0, kHeader.size() + 1) != std::string(kHeader) + '\n') return std::nullopt;
  const std::string_view deskLine = start.substr(kHeader.size() + 1);
  const std::size_t deskEnd = deskLine.find('\n');
  if (deskLine.substr(0, kDeskTag.size()) != kDeskTag || deskEnd == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view desk = deskLine.substr(kDeskTag.size(), deskEnd - kDeskTag.size());
  if (desk.empty() || desk.find('\r') != std::string_view::npos) return std::nullopt;
  const std::string_view end(tail.bytes);
  if (end.size() < 2 || end.back() != '\n') return std::nullopt;
  const std::size_t lastFeed = end.rfind('\n', end.size() - 2);
  // The desk's line at least stands before the last one.
  if (lastFeed == std::string_view::npos) return std::nullopt;
  const std::string ended = EndedLine();
  if (ended.empty() || end.substr(lastFeed + 1) != ended) return std::nullopt;
  return std::string(desk);
}

platform::OsStatus RowMemory::MarkRunning() {
  return platform::AppendToFile(RowMemoryFile(), std::string(kRunning) + '\n');
}

platform::OsStatus RowMemory::MarkEnded() {
  const std::string ended = EndedLine();
  if (ended.empty()) return platform::OsStatus::Failed("stat", ENOENT);
  return platform::AppendToFile(RowMemoryFile(), ended);
}

platform::OsStatus RowMemory::Write() {
  std::string bytes(kHeader);
  bytes += '\n';
  bytes += std::string(kDeskTag) + desk_ + '\n';
  // In the order of the sources, so that the file reads the same for the same memory.
  std::vector<const std::pair<const std::string, RememberedRow>*> sorted;
  sorted.reserve(rows_.size());
  for (const auto& entry : rows_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : sorted) bytes += RowLine(entry->first, entry->second);
  platform::OsStatus written = platform::ReplaceFileContent(RowMemoryFile(), bytes);
  holdsFile_ = written.ok();
  return written;
}

}  // namespace ruduvive
