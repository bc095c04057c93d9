#include "store/work_area.h"

#include <optional>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"

namespace ruduvive::work_area {
namespace {

std::string Separator() { return std::string(1, platform::kPathSeparator); }

}  // namespace

const std::string& Folder() {
  static const std::string path = "." + Separator();
  return path;
}

const std::string& WorkFolder() {
  static const std::string path = Folder() + kWorkFolderName + Separator();
  return path;
}

const std::string& BackupFolder() {
  static const std::string path = WorkFolder() + kBackupFolderName + Separator();
  return path;
}

const std::string& IncludeFile() {
  static const std::string path = Folder() + "include.txt";
  return path;
}

const std::string& HomeAreaToldFile() {
  static const std::string path = Folder() + "kuvhome.txt";
  return path;
}

bool IncludeFileRefusesSaving() {
  std::optional<platform::FileStatus> status = platform::ReadFileStatus(IncludeFile());
  return status && (status->attributes & (platform::kAttrReadOnly | platform::kAttrDirectory)) != 0;
}

std::string WorkCopyPath(const std::string& fileName) { return WorkFolder() + fileName; }

std::string Shown(const std::string& path) {
  if (!path.empty() && platform::IsPathSeparator(path.back())) {
    return path.substr(0, path.size() - 1);
  }
  return path;
}

bool CreateWorkFolder() { return platform::CreateFolder(WorkFolder()); }

bool CreateBackupFolder() { return platform::CreateFolder(BackupFolder()); }

bool CreateIncludeFileIfMissing() {
  const std::string& file = IncludeFile();
  if (platform::CanOpenForReading(file)) return false;
  // Something that is there but cannot be read (a folder, no read right) is never
  // emptied: creating is only for a file that is missing.
  if (platform::ReadFileStatus(file)) return false;
  // Created exclusively, so that a dangling link is not followed to make a file
  // elsewhere. A file that cannot be made is left to the next load, which stops with
  // its error.
  return platform::WriteNewFile(file, "").ok();
}

Created CreateMissingWorkArea() {
  Created created;
  created.workFolder = CreateWorkFolder();
  created.backupFolder = CreateBackupFolder();
  created.includeFile = CreateIncludeFileIfMissing();
  return created;
}

}  // namespace ruduvive::work_area
