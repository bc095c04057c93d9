/*
 * Chooses the current folder for a start from the menu. The home folder is tried first and kept
 * when its include file yields rows; otherwise the documents folder and the desk's folder inside
 * it are made where missing, and the latter is entered. FatalExit does not return, so each step
 * may rely on the one before.
 */
#include "ops/menu_folder.h"

#include <string>

#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/user_folders.h"
#include "store/include_file.h"
#include "store/work_area.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive {
namespace {

// True when the home folder's working area has rows; the process is then in it.
bool EnteredHomeAreaWithRows(const std::string& home) {
  if (home.empty() || !platform::EnterFolder(home).ok()) return false;
  // The read takes no path, so the folder has to be entered first. A false result here leaves the
  // process in the home folder until EnterMenuFolder enters another.
  const std::optional<ReadOutcome> read = ReadIncludeFile();
  return read && !read->entries.empty();
}

void TellOnceOfHomeArea(MessagePort& boxes, const std::string& home) {
  const std::string& told = work_area::HomeAreaToldFile();
  // Only the file's existence counts; it is written empty.
  if (platform::ReadFileStatus(told)) return;
  boxes.NoticeBox(texts::HomeAreaKept(home));
  // Not remembered (a home folder the desk may not write): said again next time.
  (void)platform::WriteNewFile(told, "");
}

void MakeOrStop(MessagePort& boxes, const std::string& folder) {
  bool created = false;
  const platform::OsStatus made = platform::MakeFolderIfMissing(folder, created);
  if (!made.ok()) boxes.FatalExit(texts::MenuFolderUnusable(folder, made.Describe()));
  if (created) boxes.NoticeBox(texts::FolderCreatedNotice(folder));
}

}  // namespace

void EnterMenuFolder(MessagePort& boxes) {
  const std::string home = platform::HomeFolder();
  if (EnteredHomeAreaWithRows(home)) {
    TellOnceOfHomeArea(boxes, home);
    return;
  }
  const std::string documents = platform::DocumentsFolder();
  // An empty documents path would make the folder below just a separator and the name.
  if (documents.empty()) {
    boxes.FatalExit(texts::MenuFolderUnusable(kMenuFolderName, texts::kNoHomeFolder));
  }
  const std::string folder = documents + platform::kPathSeparator + kMenuFolderName;
  MakeOrStop(boxes, documents);
  MakeOrStop(boxes, folder);
  const platform::OsStatus entered = platform::EnterFolder(folder);
  if (!entered.ok()) boxes.FatalExit(texts::MenuFolderUnusable(folder, entered.Describe()));
}

}  // namespace ruduvive
