// A snapshot folder is named by the same clock reading that its log's first line
// shows, so the two always agree to the second.

#include "store/backup_snapshot.h"

#include <string_view>

#include "platform/file_system.h"
#include "platform/flush_to_disk.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/stored_text.h"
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
  // Lossy: the log is written whatever a name holds; it is never read back.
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

}  // namespace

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
