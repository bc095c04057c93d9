#include "store/work_area.h"

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive::work_area {
namespace {

std::string Separator() { return std::string(1, platform::kPathSeparator); }

// How a message names a location: a folder without its trailing separator.
std::string Shown(const std::string& path) {
  if (!path.empty() && platform::IsPathSeparator(path.back())) {
    return path.substr(0, path.size() - 1);
  }
  return path;
}

void CreateFolderTellingUser(const std::string& folder, MessagePort& boxes) {
  // Only a folder this call has made is news; one that is there, or cannot be made,
  // passes in silence (its users report their own failures later).
  if (platform::CreateFolder(folder)) boxes.NoticeBox(messages::FolderCreatedNotice(Shown(folder)));
}

void CreateIncludeFileTellingUser(MessagePort& boxes) {
  const std::string& file = IncludeFile();
  if (platform::CanOpenForReading(file)) return;
  // Something that is there but cannot be read (a folder, no read right) is never
  // emptied: creating is only for a file that is missing.
  if (platform::ReadFileStatus(file)) return;
  if (!platform::WriteFileInPlace(file, "")) return;  // the next load stops with its fatal error
  boxes.NoticeBox(messages::FileCreatedNotice(Shown(file)));
}

}  // namespace

const std::string& WorkFolder() {
  static const std::string path = "." + Separator() + "KUV" + Separator();
  return path;
}

const std::string& BackupFolder() {
  static const std::string path = WorkFolder() + "BACKUP" + Separator();
  return path;
}

const std::string& IncludeFile() {
  static const std::string path = "." + Separator() + "include.txt";
  return path;
}

std::string WorkCopyPath(const std::string& fileName) { return WorkFolder() + fileName; }

void EnsureWorkArea(MessagePort& boxes) {
  CreateFolderTellingUser(WorkFolder(), boxes);
  CreateFolderTellingUser(BackupFolder(), boxes);
  CreateIncludeFileTellingUser(boxes);
}

}  // namespace ruduvive::work_area
