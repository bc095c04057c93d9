#include "ops/killed_replace.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/file_identity.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/rename_probe.h"
#include "store/safe_name.h"
#include "store/work_area.h"
#include "ops/texts/killed_replace_texts.h"

namespace ruduvive {
namespace {

// The returned copy of the row beside its source: a copy's temporary (by the pattern of
// its name, whichever desk's version made it) owned by this user and holding exactly the
// bytes of the row's work copy. The one place that tells a return's temporary of a given
// source, so that a change to the temporaries' names touches nothing else.
std::optional<std::string> ReturnedCopyOf(const IncludeEntry& row) {
  const std::string workCopy = work_area::WorkCopyPath(row.fileName);
  std::optional<platform::FileIdentity> work = platform::ReadFileIdentity(workCopy);
  if (!work) return std::nullopt;
  std::optional<std::vector<std::string>> names = platform::ListFolder(row.sourceFolder);
  if (!names) return std::nullopt;
  for (const std::string& name : *names) {
    if (!platform::IsCopyTemporaryName(name)) continue;
    const std::string path = row.sourceFolder + name;
    std::optional<platform::FileIdentity> found = platform::ReadFileIdentity(path);
    if (!found || found->owner != platform::CurrentOwner() || found->size != work->size) continue;
    if (platform::SameContent(path, workCopy)) return path;
  }
  return std::nullopt;
}

// The file under the backup name is the row's old version when it is the source as the
// desk remembered it; for a row the desk remembers nothing of, any regular file there
// is (no other program uses that name).
bool IsOldVersion(const RememberedRow* remembered, const std::string& path) {
  std::optional<platform::FileIdentity> found = platform::ReadFileIdentity(path);
  return found && (remembered == nullptr || *found == remembered->source);
}

class KilledReplace {
 public:
  KilledReplace(const IncludeEntry& row, const RememberedRow* remembered, MessagePort& boxes)
      : row_(row),
        remembered_(remembered),
        boxes_(boxes),
        source_(row.sourceFolder + row.fileName),
        backup_(platform::ReplacedBackupFor(source_)) {}

  // `backupLeft`: a file stands under the backup name.
  void Mend(bool sourceMissing, bool backupLeft) {
    if (!sourceMissing) {
      if (backupLeft) RemoveFinishedBackup();
      return;
    }
    if (std::optional<std::string> returned = ReturnedCopyOf(row_)) {
      if (PutBack(*returned)) {
        boxes_.NoticeBox(texts::ReturnedVersionPutBack(row_.fileName, *returned));
        if (backupLeft) RemoveFinishedBackup();
        return;
      }
    }
    if (!backupLeft) return;
    if (IsOldVersion(remembered_, backup_) && PutBack(backup_)) {
      boxes_.NoticeBox(texts::OldVersionPutBack(row_.fileName, backup_));
      return;
    }
    boxes_.NoticeBox(texts::ReplaceLeftoverLeftAlone(row_.fileName, backup_));
  }

 private:
  // The row is still listed: its source carries the mark again.
  bool PutBack(const std::string& from) {
    if (!platform::PutBackUnderOwnName(from, source_)) return false;
    platform::SetReadOnly(source_);
    return true;
  }

  // The returned copy stands under the source's name: the old version beside it is the
  // one the return's snapshot holds.
  void RemoveFinishedBackup() {
    const bool finished = IsOldVersion(remembered_, backup_) &&
                          platform::SameContent(source_, work_area::WorkCopyPath(row_.fileName));
    if (finished && platform::RemoveFile(backup_)) {
      boxes_.NoticeBox(texts::OldVersionRemoved(row_.fileName, backup_));
      return;
    }
    boxes_.NoticeBox(texts::ReplaceLeftoverLeftAlone(row_.fileName, backup_));
  }

  const IncludeEntry& row_;
  const RememberedRow* remembered_;
  MessagePort& boxes_;
  const std::string source_;
  const std::string backup_;
};

}  // namespace

void PutBackKilledReplaces(const IncludeList& rows, const RowMemory& memory,
                           FolderListings& names, MessagePort& boxes) {
  for (int row = 0; row < rows.Count(); ++row) {
    const IncludeEntry& entry = rows.Entry(row);
    if (!IsSafeFileName(entry.fileName)) continue;
    const std::string source = entry.sourceFolder + entry.fileName;
    const bool sourceMissing = !names.Holds(entry.sourceFolder, entry.fileName);
    const bool backupLeft =
        names.Holds(entry.sourceFolder, platform::NamePart(platform::ReplacedBackupFor(source)));
    if (!sourceMissing && !backupLeft) continue;
    KilledReplace(entry, memory.Find(source), boxes).Mend(sourceMissing, backupLeft);
    names.Changed(entry.sourceFolder);
  }
}

}  // namespace ruduvive
