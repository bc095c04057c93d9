// A snapshot folder is named by the same clock reading that its log's first line
// shows, so the two always agree to the second.

#include "store/backup_snapshot.h"

#include <algorithm>
#include <string_view>

#include "platform/file_system.h"
#include "platform/flush_to_disk.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/file_status.h"
#include "platform/path_text.h"
#include "platform/stored_text.h"
#include "store/row_fields.h"
#include "store/time_texts.h"
#include "store/work_area.h"

namespace ruduvive {
namespace {

constexpr const char* kLogFileName = kBackupLogName;
// A snapshot of a second that already has one goes into the stamp's folder with
// "_002", "_003" ... appended: three digits, so that the names still sort in time order
// after the stamp alone and before the next second.
constexpr int kMaxSnapshotsPerSecond = 999;

// The log's fixed texts: the labels of lines 1 to 3 and lines 4 and 5 of each kind.
constexpr std::string_view kBackupTimeLabel = "バックアップ日時";
constexpr std::string_view kFileNameLabel = "ファイル名";
constexpr std::string_view kBackupPathLabel = "バックアップパス名";
constexpr std::string_view kLabelSeparator = " - ";
constexpr std::string_view kBeforeReturnLine4 =
    "インクルードしたファイルでターゲットフォルダのファイルを上書きする前に、";
constexpr std::string_view kBeforeReturnLine5 = "ターゲットファイルをバックアップした";
constexpr std::string_view kBeforeDiscardLine4 = "インクルードしたファイルを削除する前に";
constexpr std::string_view kBeforeDiscardLine5 = "インクルードをバックアップした";

std::string Labelled(std::string_view label, std::string_view value) {
  std::string line(label);
  line += kLabelSeparator;
  line += value;
  return line;
}

std::string LogText(const platform::LocalTime& t, SnapshotKind kind, const std::string& fileName,
                    const std::string& sourcePath) {
  bool beforeReturn = kind == SnapshotKind::BeforeReturn;
  const std::string lines[] = {
      Labelled(kBackupTimeLabel, LogDateTime(t)),
      Labelled(kFileNameLabel, fileName),
      Labelled(kBackupPathLabel, sourcePath),
      std::string(beforeReturn ? kBeforeReturnLine4 : kBeforeDiscardLine4),
      std::string(beforeReturn ? kBeforeReturnLine5 : kBeforeDiscardLine5),
  };
  // Lossy: the log is written whatever a name holds; a name it could not hold reads back
  // as another, under which no copy is found.
  std::string stored;
  for (const std::string& line : lines) {
    stored += platform::EncodeStoredTextLossy(line);
    stored += platform::kStoredLineEnd;
  }
  return stored;
}

std::string FolderOf(const platform::LocalTime& t, int nth = 1) {
  std::string name = SnapshotStamp(t);
  if (nth > 1) {
    std::string number = std::to_string(nth);
    name += "_" + std::string(3 - number.size(), '0') + number;
  }
  return work_area::BackupFolder() + name + platform::kPathSeparator;
}

// The first folder of the second that this call creates itself: an earlier snapshot's
// folder, or anything planted under such a name (a link included), is never used. When
// a folder cannot be made, the one it failed on, so that its log fails there.
std::string CreateNewSnapshotFolder(const platform::LocalTime& t) {
  for (int nth = 1;; ++nth) {
    std::string folder = FolderOf(t, nth);
    if (nth == kMaxSnapshotsPerSecond ||
        platform::CreateNewFolder(folder) != platform::NewFolder::kNameTaken) {
      return folder;
    }
  }
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value after `label` and its separator; nullopt when the line is not so labelled.
std::optional<std::string> ValueOf(std::string_view line, std::string_view label) {
  if (line.substr(0, label.size()) != label) return std::nullopt;
  line.remove_prefix(label.size());
  if (line.substr(0, kLabelSeparator.size()) != kLabelSeparator) return std::nullopt;
  line.remove_prefix(kLabelSeparator.size());
  return std::string(line);
}

// The log's lines, each ended by the stored line end; nullopt when the last is not.
std::optional<std::vector<std::string_view>> LinesOf(std::string_view text) {
  const std::string_view end = platform::kStoredLineEnd;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t at = text.find(end);
    if (at == std::string_view::npos) return std::nullopt;
    lines.push_back(text.substr(0, at));
    text.remove_prefix(at + end.size());
  }
  return lines;
}

// Fills the record from its log's text: kLogGarbled unless it is five lines of one kind.
void ReadLog(const std::string& text, SnapshotRecord& record) {
  record.fault = SnapshotFault::kLogGarbled;
  const std::optional<std::vector<std::string_view>> lines = LinesOf(text);
  if (!lines || lines->size() != 5) return;
  std::optional<std::string> time = ValueOf((*lines)[0], kBackupTimeLabel);
  std::optional<std::string> fileName = ValueOf((*lines)[1], kFileNameLabel);
  std::optional<std::string> sourcePath = ValueOf((*lines)[2], kBackupPathLabel);
  if (!time || !fileName || !sourcePath) return;
  if ((*lines)[3] == kBeforeReturnLine4 && (*lines)[4] == kBeforeReturnLine5) {
    record.kind = SnapshotKind::BeforeReturn;
  } else if ((*lines)[3] == kBeforeDiscardLine4 && (*lines)[4] == kBeforeDiscardLine5) {
    record.kind = SnapshotKind::BeforeDiscard;
  } else {
    return;
  }
  record.time = *time;
  record.fileName = *fileName;
  record.sourcePath = *sourcePath;
  record.fault = SnapshotFault::kNone;
}

// The file name must be one name, the same that line 3 ends in, and line 3 a source the
// include file could list: nothing in the log may lead the copy's path elsewhere.
bool NamesStayInside(const SnapshotRecord& record) {
  const std::string folder = platform::FolderPart(record.sourcePath);
  if (platform::NamePart(record.sourcePath) != record.fileName || folder.empty()) return false;
  IncludeEntry source{record.fileName, folder, ""};
  source.sourceFolder.back() = platform::kPathSeparator;
  return source.sourceFolder + record.fileName == record.sourcePath &&
         FaultOfRow(source) == RowFault::kNone;
}

SnapshotRecord ReadRecord(const std::string& name) {
  SnapshotRecord record;
  record.name = name;
  record.folder = work_area::BackupFolder() + name + platform::kPathSeparator;
  if (platform::KindOfEntry(work_area::BackupFolder() + name) != platform::EntryKind::kFolder) {
    record.fault = SnapshotFault::kNotAFolder;
    return record;
  }
  const std::string logPath = record.folder + kLogFileName;
  std::optional<std::string> log;
  if (platform::IsPlainFile(logPath)) log = platform::ReadWholeFile(logPath);
  if (!log) {
    record.fault = SnapshotFault::kLogUnreadable;
    return record;
  }
  ReadLog(platform::DecodeStoredText(*log), record);
  if (!record.usable()) return record;
  if (!NamesStayInside(record)) {
    record.fault = SnapshotFault::kUnsafeName;
    return record;
  }
  if (!platform::IsPlainFile(record.CopyPath())) {
    record.fault = SnapshotFault::kCopyMissing;
    return record;
  }
  if (std::optional<platform::FileStatus> copy = platform::ReadFileStatus(record.CopyPath())) {
    record.size = copy->size;
  }
  std::optional<std::vector<std::string>> entries = platform::ListFolder(record.folder);
  record.onlyLogAndCopy = entries && entries->size() == 2;
  return record;
}

}  // namespace

bool IsSnapshotName(const std::string& name) {
  if (name.size() != 14 && name.size() != 18) return false;
  if (!AllDigits(std::string_view(name).substr(0, 14))) return false;
  return name.size() == 14 || (name[14] == '_' && AllDigits(std::string_view(name).substr(15)));
}

std::vector<SnapshotRecord> ListSnapshots() {
  std::vector<SnapshotRecord> snapshots;
  std::optional<std::vector<std::string>> names = platform::ListFolder(work_area::BackupFolder());
  if (!names) return snapshots;
  std::sort(names->begin(), names->end(), std::greater<>());
  for (const std::string& name : *names) {
    if (IsSnapshotName(name)) snapshots.push_back(ReadRecord(name));
  }
  return snapshots;
}

std::optional<SnapshotRecord> NewestSnapshot() {
  std::optional<std::vector<std::string>> names = platform::ListFolder(work_area::BackupFolder());
  if (!names) return std::nullopt;
  const std::string* newest = nullptr;
  for (const std::string& name : *names) {
    if (IsSnapshotName(name) && (newest == nullptr || name > *newest)) newest = &name;
  }
  if (newest == nullptr) return std::nullopt;
  return ReadRecord(*newest);
}

std::optional<SnapshotRecord> ReadSnapshot(const std::string& name) {
  if (!IsSnapshotName(name) || !platform::NameExists(work_area::BackupFolder() + name)) {
    return std::nullopt;
  }
  return ReadRecord(name);
}

platform::OsStatus RemoveSnapshot(const SnapshotRecord& listed) {
  // Read again just before: a folder changed since it was listed is not removed.
  const SnapshotRecord snapshot = ReadRecord(listed.name);
  if (!snapshot.usable() || !snapshot.onlyLogAndCopy || snapshot.sourcePath != listed.sourcePath) {
    return platform::OsStatus::Failed("snapshot changed", 0).On(snapshot.folder);
  }
  if (platform::OsStatus removed = platform::RemoveFile(snapshot.folder + kLogFileName); !removed) {
    return removed;
  }
  if (platform::OsStatus removed = platform::RemoveFile(snapshot.CopyPath()); !removed) {
    return removed;
  }
  return platform::RemoveEmptyFolder(snapshot.folder);
}

std::string SnapshotFolderAt(std::int64_t now) { return FolderOf(platform::ToLocalTime(now)); }

Snapshot BeginBackupSnapshot(SnapshotKind kind, const std::string& fileName,
                             const std::string& sourcePath) {
  return BeginBackupSnapshotAt(platform::CurrentTime(), kind, fileName, sourcePath);
}

Snapshot BeginBackupSnapshotAt(std::int64_t now, SnapshotKind kind, const std::string& fileName,
                               const std::string& sourcePath) {
  platform::LocalTime t = platform::ToLocalTime(now);
  Snapshot snapshot;
  // A folder that could not be made shows up as a log that cannot be written.
  snapshot.folder = CreateNewSnapshotFolder(t);
  snapshot.logPath = snapshot.folder + kLogFileName;
  snapshot.log = platform::WriteNewFile(snapshot.logPath, LogText(t, kind, fileName, sourcePath));
  return snapshot;
}

platform::OsStatus CopyIntoSnapshot(CFileTool& tool, const std::string& snapshotFolder,
                                    const std::string& fileName, const std::string& fileToCopy) {
  // The caller overwrites or deletes the original next, so the backup must be on the
  // disk first: otherwise a power cut could take both.
  const std::string backup = snapshotFolder + fileName;
  if (platform::OsStatus copied = tool.CopyWithStatus(fileToCopy, backup); !copied) return copied;
  return platform::FlushToDisk(backup);
}

}  // namespace ruduvive
