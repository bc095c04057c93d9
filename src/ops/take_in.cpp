// Taking dropped files in: check each item, copy it into the work folder, list it and
// put its row on disk, make sure nobody holds it, and mark it read-only where it lies. Every
// refusal tells the user and the drop goes on with the next item; the list is saved and
// reloaded at the end whatever happened, unless a save has already failed.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/row_checks.h"
#include "ops/watched_copy.h"
#include "platform/file_identity.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "platform/stored_text.h"
#include "store/desk_names.h"
#include "store/file_tool.h"
#include "store/include_file.h"
#include "store/row_fields.h"
#include "store/row_memory.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/progress_texts.h"
#include "ops/texts/step_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive {
namespace {

namespace text = texts::take_in;

// The limits of the include file and of the buffers a drop was read into, in bytes of
// the stored encoding.
constexpr std::size_t kMaxDroppedPath = 1023;
constexpr std::size_t kMaxStoredLine = 254;  // a name's own limit, 255, lies above it

struct DroppedItem {
  std::string path;
  std::string fileName;      // the last component
  std::string sourceFolder;  // everything before it, ending with its separator
};

// Splits the path at its last separator; the source folder ends with this platform's own
// separator whichever one the path used there, as every stored folder does. nullopt
// when nothing follows that separator (a root, a path ending in a separator, an empty
// path) or the path has none.
std::optional<DroppedItem> SplitDroppedPath(const std::string& path) {
  std::string folder = platform::FolderPart(path);
  std::string name = platform::NamePart(path);
  if (folder.empty() || name.empty()) return std::nullopt;
  folder.back() = platform::kPathSeparator;
  return DroppedItem{path, name, folder};
}

// A line break inside a name would split its entry of the include file and shift
// every field after it.
bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// The attribute checks, in their order; an empty view when the item passes.
std::string_view AttributeRefusal(unsigned attributes) {
  if (attributes & platform::kAttrVolume) return text::kVolume;
  if (attributes & platform::kAttrDirectory) return text::kFolder;
  if (attributes & platform::kAttrReadOnly) return text::kReadOnly;
  if (attributes & platform::kAttrSystem) return text::kSystem;
  return {};
}

class Drop {
 public:
  explicit Drop(CDropListCtrl& list) : list_(list) {}

  // True when the item was taken in; otherwise refused() tells how it ended.
  bool TakeInOne(const std::string& droppedPath);
  // How the last item not taken in ended: refused, declined (a question answered
  // Cancel) or cancelled (the user stopped its copy).
  CommandOutcome::Kind refused() const { return refused_; }
  bool cancelled() const { return refused_ == CommandOutcome::kCancelled; }
  // Whether a save of the list failed during this drop (the user has been told).
  bool MetFailedSave() const { return saveFailed_; }
  // The sources this drop has taken in and marked.
  const std::vector<std::string>& TakenIn() const { return takenIn_; }

 private:
  std::optional<DroppedItem> CheckShape(const std::string& droppedPath);
  std::optional<platform::FileStatus> CheckFile(const DroppedItem& item);
  bool CopyIn(const DroppedItem& item);
  bool ProbeAndMarkSource(const DroppedItem& item);
  bool IsListed(const std::string& fileName);
  bool ListRow(const IncludeEntry& entry);
  bool UnlistRow();
  void Remember(const std::string& sourcePath, const platform::FileIdentity& source);
  void Refuse(const std::string& message) { list_.boxes().ErrorBox(message); }

  CDropListCtrl& list_;
  // The listed names by their platform::FileNameKey, built at the first check and kept
  // up with every row this drop appends: each check looks at the rows of one key only.
  std::unordered_multimap<std::string, std::string> listedNames_;
  bool listedNamesBuilt_ = false;
  std::optional<bool> workFolderIgnoresCase_;
  CommandOutcome::Kind refused_ = CommandOutcome::kRefused;
  bool saveFailed_ = false;
  // The include file holds every row in memory, each whole, as this drop last saved or
  // appended them: a new row may be appended to it.
  bool fileHoldsRows_ = false;
  // The desk's memory of the rows, read at the drop's first take-in; each take-in then
  // appends its row.
  std::optional<RowMemory> memory_;
  std::vector<std::string> takenIn_;
};

// The checks of what the path itself says: limits, a last component, a name and folder
// the include file can hold (encodable, without line breaks), a name that stays inside
// the work folder.
std::optional<DroppedItem> Drop::CheckShape(const std::string& droppedPath) {
  std::optional<std::string> storedPath = platform::EncodeStoredText(droppedPath);
  if (storedPath && storedPath->size() > kMaxDroppedPath) {
    Refuse(text::Refusal(droppedPath, text::kPathTooLong));
    return std::nullopt;
  }
  std::optional<DroppedItem> item = SplitDroppedPath(droppedPath);
  if (!item) {
    Refuse(text::Refusal(droppedPath, text::kNoFileName));
    return std::nullopt;
  }
  std::optional<std::string> storedName = platform::EncodeStoredText(item->fileName);
  std::optional<std::string> storedFolder = platform::EncodeStoredText(item->sourceFolder);
  if (!storedPath || !storedName || !storedFolder || HasLineBreak(droppedPath)) {
    Refuse(text::NotStorable(item->fileName));
    return std::nullopt;
  }
  // The probes rename the file to its name + a probe name, which must fit too.
  if (storedName->size() > kMaxStoredLine ||
      !platform::FitsInOneName(item->fileName + kDiscardProbeName)) {
    Refuse(text::Refusal(item->fileName, text::kNameTooLong));
    return std::nullopt;
  }
  if (storedFolder->size() > kMaxStoredLine) {
    Refuse(text::Refusal(item->fileName, text::kFolderTooLong));
    return std::nullopt;
  }
  // A name the system reads as another would give a work copy that older desks and other
  // programs reach as another file, or not at all.
  if (RowFault fault = FaultOfName(item->fileName); fault != RowFault::kNone) {
    Refuse(text::UnsafeName(item->fileName, FaultText(fault)));
    return std::nullopt;
  }
  if (IsDeskOwnName(item->fileName)) {
    Refuse(text::Refusal(item->fileName, text::kDeskOwnName));
    return std::nullopt;
  }
  return item;
}

// Compared the way the work folder's file system compares names, so that no two rows
// can name one work copy. The folder is asked once per drop whether it ignores ASCII
// case; a name that its file system finds under another spelling (folding beyond ASCII)
// belongs to a file already there.
bool Drop::IsListed(const std::string& fileName) {
  if (platform::FoundUnderAnotherSpelling(work_area::WorkFolder(), fileName)) return true;
  if (!workFolderIgnoresCase_) {
    workFolderIgnoresCase_ = platform::FolderIgnoresCase(work_area::WorkFolder());
  }
  const bool ignoreCase = *workFolderIgnoresCase_;
  if (!listedNamesBuilt_) {
    const IncludeList& rows = list_.rows();
    for (int row = 0; row < rows.Count(); ++row) {
      const std::string& listed = rows.Entry(row).fileName;
      listedNames_.emplace(platform::FileNameKey(listed, ignoreCase), listed);
    }
    listedNamesBuilt_ = true;
  }
  auto [first, last] = listedNames_.equal_range(platform::FileNameKey(fileName, ignoreCase));
  for (auto it = first; it != last; ++it) {
    if (platform::SameFileName(fileName, it->second, ignoreCase)) return true;
  }
  return false;
}

bool Drop::TakeInOne(const std::string& dropped) {
  refused_ = CommandOutcome::kRefused;
  // The row keeps the folder the system reaches, not a spelling whose meaning changes
  // once a link on its way does.
  const std::string droppedPath = platform::ResolvedFolderPath(dropped);
  std::optional<DroppedItem> item = CheckShape(droppedPath);
  if (!item) return false;
  std::optional<platform::FileStatus> status = CheckFile(*item);
  if (!status) return false;
  // Read before the copy reads the file, as the status was.
  std::optional<platform::FileIdentity> identity = platform::ReadFileIdentity(item->path);
  if (!CopyIn(*item)) return false;
  const std::string& fileName = item->fileName;
  // The memory of the source, then the row, are on disk before the source is probed and
  // marked, so that a kill or a failure at any later point leaves a source that the desk
  // knows of, and can prove its own if a probe leaves it under a probe name.
  if (identity) Remember(item->sourceFolder + fileName, *identity);
  if (!ListRow({fileName, item->sourceFolder,
                ModifiedText(platform::ToLocalTime(status->modified))})) {
    platform::RemoveFile(work_area::WorkCopyPath(fileName));
    return false;
  }
  if (!ProbeAndMarkSource(*item)) return false;
  if (listedNamesBuilt_) {
    listedNames_.emplace(platform::FileNameKey(fileName, *workFolderIgnoresCase_), fileName);
  }
  takenIn_.push_back(item->sourceFolder + fileName);
  return true;
}

// The checks of what the dropped file is: still there, none of the refused attributes,
// a plain file with no other name, not listed yet. Its status when it passes.
std::optional<platform::FileStatus> Drop::CheckFile(const DroppedItem& item) {
  const std::string& fileName = item.fileName;
  std::optional<platform::FileStatus> status = platform::ReadFileStatus(item.path);
  if (!status) {
    Refuse(text::Refusal(fileName, text::kVanished));
    return std::nullopt;
  }
  if (std::string_view refusal = AttributeRefusal(status->attributes); !refusal.empty()) {
    Refuse(text::Refusal(fileName, refusal));
    return std::nullopt;
  }
  // What passed the checks above and is not a plain file is a link to one.
  if (!platform::IsPlainFile(item.path)) {
    Refuse(text::Refusal(fileName, text::kLink));
    return std::nullopt;
  }
  if (platform::HasOtherNames(item.path)) {
    Refuse(text::Refusal(fileName, text::kOtherNames));
    return std::nullopt;
  }
  if (IsListed(fileName)) {
    Refuse(text::Refusal(fileName, text::kDuplicate));
    return std::nullopt;
  }
  return status;
}

// True when the work copy was made; a copy the user stopped ends the drop (cancelled()).
bool Drop::CopyIn(const DroppedItem& item) {
  const CopyInResult copied = list_.CopyIn(item.fileName, item.sourceFolder);
  if (copied == CopyInResult::kCopied) return true;
  if (copied == CopyInResult::kCancelled) refused_ = CommandOutcome::kCancelled;
  return false;
}

// A work copy goes only once its row is gone from the disk. A source left under the
// probe name keeps its row and work copy, so that the next start puts it back.
bool Drop::ProbeAndMarkSource(const DroppedItem& item) {
  bool declined = false;
  const platform::ProbeResult probe = list_.ProbeSource(item.fileName, item.sourceFolder, &declined);
  if (declined) refused_ = CommandOutcome::kDeclined;
  if (probe == platform::ProbeResult::kLeftUnderProbeName) return false;
  if (probe == platform::ProbeResult::kInUse) {
    if (UnlistRow()) platform::RemoveFile(work_area::WorkCopyPath(item.fileName));
    return false;
  }
  // The work copy of a source that cannot be marked stays, as a stray file.
  list_.boxes().Step(texts::steps::Marking(item.path));
  if (platform::OsStatus marked = platform::SetReadOnly(item.path); !marked) {
    list_.boxes().SystemReason(marked.On(item.path));
    Refuse(text::MarkFailed(item.fileName));
    UnlistRow();
    return false;
  }
  return true;
}

// A memory that cannot be written leaves the row to the checks that need none: the
// take-in goes on.
void Drop::Remember(const std::string& sourcePath, const platform::FileIdentity& source) {
  if (!memory_) memory_ = RowMemory::Read();
  memory_->Remember(sourcePath,
                    {RememberedRow::State::kTakingIn, source, {}, platform::CurrentTime()});
}

// Appends the row and puts it on disk. Once this drop has saved the whole list, each
// further row's lines are appended to the file, so that a drop of thousands of files
// writes each row once; the first row, and any row whose append fails, saves the whole
// list. After a failed save (already told) the row goes from memory again, so that no
// row lives in memory alone.
bool Drop::ListRow(const IncludeEntry& entry) {
  IncludeList& rows = list_.rows();
  rows.Append(entry);
  if (fileHoldsRows_ && AppendToIncludeFile(entry).saved()) return true;
  fileHoldsRows_ = list_.SaveIncludeListOrUndo(text::NotTakenIn(entry.fileName));
  if (fileHoldsRows_) return true;
  rows.RemoveAt(rows.Count() - 1);
  saveFailed_ = true;
  return false;
}

// Takes back the row just listed, for a source that stays unmarked; true when the list
// without it is on disk.
bool Drop::UnlistRow() {
  IncludeList& rows = list_.rows();
  rows.RemoveAt(rows.Count() - 1);
  fileHoldsRows_ = list_.SaveIncludeList();
  if (fileHoldsRows_) return true;
  saveFailed_ = true;
  return false;
}

}  // namespace

int CDropListCtrl::TakeIn(const std::vector<std::string>& droppedPaths) {
  int refused = 0;
  for (const CommandOutcome& item : TakeInEach(droppedPaths)) {
    if (!item.done()) ++refused;
  }
  return refused;
}

std::vector<CommandOutcome> CDropListCtrl::TakeInEach(const std::vector<std::string>& droppedPaths) {
  std::vector<CommandOutcome> outcomes(droppedPaths.size(), CommandOutcome::kRefused);
  for (std::size_t item = 0; item < droppedPaths.size(); ++item) {
    outcomes[item].fileName = platform::NamePart(droppedPaths[item]);
    outcomes[item].sourceFolder = platform::FolderPart(droppedPaths[item]);
  }
  if (work_area::IncludeFileRefusesSaving()) {
    boxes_.ErrorBox(texts::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile())));
    return outcomes;
  }
  Drop drop(*this);
  for (std::size_t item = 0; item < droppedPaths.size(); ++item) {
    boxes_.Step(texts::steps::TakingIn(droppedPaths[item]));
    if (drop.TakeInOne(droppedPaths[item])) {
      outcomes[item].kind = CommandOutcome::kDone;
      continue;
    }
    outcomes[item].kind = drop.refused();
    // A stopped copy ends the drop: what was taken in stays, the rest stays where it is.
    if (drop.cancelled()) {
      std::vector<std::string> notTakenIn;
      for (std::size_t rest = item; rest < droppedPaths.size(); ++rest) {
        notTakenIn.push_back(platform::NamePart(droppedPaths[rest]));
        outcomes[rest].kind = CommandOutcome::kCancelled;
      }
      boxes_.NoticeBox(texts::progress::TakeInCancelled(notTakenIn));
      break;
    }
  }
  // The rows taken in are done: one rewrite of the memory for the whole drop.
  if (!drop.TakenIn().empty()) RowMemory::Read().KeepListedRows(rows_, drop.TakenIn());
  // Each row was saved as it was listed; after a failed save the user has been told
  // once, and the rows in memory stay (no reload from a file that may not hold them).
  // Otherwise the list is saved once more, whatever happened, and the reload gives the
  // new rows their icons.
  const bool saved = !drop.MetFailedSave() && SaveIncludeList();
  if (saved) LoadIncludeList();
  for (CommandOutcome& item : outcomes) item.listUnsaved = item.done() && !saved;
  return outcomes;
}

CopyInResult CDropListCtrl::CopyIn(const std::string& fileName, const std::string& sourceFolder) {
  const std::string sourcePath = sourceFolder + fileName;
  const std::string workCopyPath = work_area::WorkCopyPath(fileName);

  // A file dropped from the work folder itself is its own work copy: copying it onto
  // itself and removing the "copy" after a failure would destroy it.
  if (platform::SameFile(sourcePath, workCopyPath)) {
    boxes_.ErrorBox(text::IsWorkCopy(fileName));
    return CopyInResult::kRefused;
  }
  if (IsInsideWorkArea(sourceFolder, fileName)) {
    boxes_.ErrorBox(text::InsideWorkArea(fileName));
    return CopyInResult::kRefused;
  }
  boxes_.Step(texts::steps::CopyingIn(sourcePath, workCopyPath));
  WatchedCopy watched(*progress_, {fileName, CopyPurpose::kTakeIn});
  CFileTool tool(&watched);
  // A failed copy leaves nothing under the work copy's name: whatever is there (a read-only
  // leftover of an earlier stop) was not made by this take-in and stays. So does a copy
  // the user stopped.
  if (platform::OsStatus copied = tool.CopyWithStatus(sourcePath, workCopyPath); !copied) {
    if (copied.cancelled()) return CopyInResult::kCancelled;
    boxes_.SystemReason(copied.On(sourcePath));
    boxes_.ErrorBox(text::Refusal(fileName, text::kCopyFailed));
    return CopyInResult::kRefused;
  }
  return CopyInResult::kCopied;
}

platform::ProbeResult CDropListCtrl::ProbeSource(const std::string& fileName,
                                                 const std::string& sourceFolder,
                                                 bool* declined) {
  const std::string sourcePath = sourceFolder + fileName;
  const std::string probePath = sourcePath + kProbeName;
  boxes_.Step(texts::steps::Probing(sourcePath));
  const platform::ProbeResult probe = ProbeRename(sourcePath, probePath);
  if (probe == platform::ProbeResult::kInUse) boxes_.ErrorBox(text::InUse(fileName));
  if (probe == platform::ProbeResult::kLeftUnderProbeName) {
    boxes_.ErrorBox(texts::LeftUnderProbeName(fileName, probePath));
  }
  // Other users' programs could not be seen: Cancel, the default, leaves the file as if
  // it were held.
  if (probe == platform::ProbeResult::kCannotTell) {
    if (boxes_.ConfirmWarning(text::CannotTellIfHeld(fileName))) return platform::ProbeResult::kFree;
    if (declined != nullptr) *declined = true;
    return platform::ProbeResult::kInUse;
  }
  return probe;
}

}  // namespace ruduvive
