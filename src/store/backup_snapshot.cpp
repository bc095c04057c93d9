// A snapshot folder is named by the same clock reading that its log's first line
// shows, so the two always agree to the second.

#include "store/backup_snapshot.h"

#include <cstdio>
#include <string_view>

#include "platform/file_copy.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/stored_text.h"
#include "store/work_area.h"
#include "ops/texts/backup_snapshot_texts.h"
#include "ops/texts/compose.h"

namespace ruduvive {
namespace {

constexpr const char* kLogFileName = "BackupLog.txt";

std::string Stamp(const platform::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::string DateTime(const platform::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::string Labelled(std::string_view label, std::string_view value) {
  return messages::Compose(label, {messages::kLogLabelSeparator, value});
}

std::string LogText(const platform::LocalTime& t, SnapshotKind kind, const std::string& fileName,
                    const std::string& sourcePath) {
  bool beforeReturn = kind == SnapshotKind::BeforeReturn;
  const std::string lines[] = {
      Labelled(messages::kLogBackupTimeLabel, DateTime(t)),
      Labelled(messages::kLogFileNameLabel, fileName),
      Labelled(messages::kLogBackupPathLabel, sourcePath),
      std::string(beforeReturn ? messages::kLogBeforeReturnLine4
                               : messages::kLogBeforeDiscardLine4),
      std::string(beforeReturn ? messages::kLogBeforeReturnLine5
                               : messages::kLogBeforeDiscardLine5),
  };
  // Lossy: the log is written whatever a name holds; it is never read back.
  std::string stored;
  for (const std::string& line : lines) {
    stored += platform::EncodeStoredTextLossy(line);
    stored += platform::kStoredLineEnd;
  }
  return stored;
}

}  // namespace

std::string BeginBackupSnapshot(SnapshotKind kind, const std::string& fileName,
                                const std::string& sourcePath, MessagePort& boxes) {
  return BeginBackupSnapshotAt(platform::CurrentTime(), kind, fileName, sourcePath, boxes);
}

std::string BeginBackupSnapshotAt(std::int64_t now, SnapshotKind kind, const std::string& fileName,
                                  const std::string& sourcePath, MessagePort& boxes) {
  platform::LocalTime t = platform::ToLocalTime(now);
  std::string folder = work_area::BackupFolder() + Stamp(t) + platform::kPathSeparator;
  // A folder of the same second is reused; one that could not be made shows up as a
  // log that cannot be written.
  platform::CreateFolder(folder);
  std::string logPath = folder + kLogFileName;
  if (!platform::WriteFileInPlace(logPath, LogText(t, kind, fileName, sourcePath))) {
    boxes.FatalExit(messages::Compose(logPath, {messages::kLogCannotOpen, messages::kProgramEnds}));
  }
  return folder;
}

int CopyIntoSnapshot(CFileTool& tool, const std::string& snapshotFolder,
                     const std::string& fileName, const std::string& fileToCopy) {
  // The caller overwrites or deletes the original next, so the backup must be on the
  // disk first: otherwise a power cut could take both.
  const std::string backup = snapshotFolder + fileName;
  if (tool.CopyWithStatus(fileToCopy, backup) != 0) return -1;
  return platform::FlushToDisk(backup).ok() ? 0 : -1;
}

}  // namespace ruduvive
