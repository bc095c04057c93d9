// Taking dropped files in: check each item, copy it into the work folder, list it and
// put its row on disk, make sure nobody holds it, and mark it read-only where it lies. Every
// refusal tells the user and the drop goes on with the next item; the list is saved and
// reloaded at the end whatever happened, unless a save has already failed.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ops/break_hold.h"
#include "ops/drop_list_ctrl.h"
#include "ops/file_holds.h"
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
#include "store/holder_record.h"
#include "store/include_file.h"
#include "store/row_fields.h"
#include "store/row_memory.h"
#include "store/safe_name.h"
#include "store/time_texts.h"
#include "store/work_area.h"
#include "ops/texts/holder_texts.h"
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

// Whether another desk's record lies beside the file: one that takes it in at this
// moment, whose probe may have moved it away from under a copy or a check.
bool HeldByOtherDesk(const std::string& path) {
  const Hold hold = ReadHold(path);
  return hold.kind == Hold::Kind::kDesk && !IsThisDesksRecord(hold);
}

// The attribute checks, in their order; an empty view when the item passes.
std::string_view AttributeRefusal(unsigned attributes) {
  if (attributes & platform::kAttrVolume) return text::kVolume;
  if (attributes & platform::kAttrDirectory) return text::kFolder;
  if (attributes & platform::kAttrReadOnly) return text::kReadOnly;
  if (attributes & platform::kAttrSystem) return text::kSystem;
  return {};
}

// A drop's files go through in batches: first every work copy of the batch is made, then
// the memory of its sources and its rows go to disk with one flush each, then each source
// gets this desk's record of its holder, is probed and marked. A kill at any step leaves
// no source marked without its row on disk: before the rows are written, only work
// copies that no row names (a later take-in of the file writes over them); after, rows
// whose sources may be unmarked or without their record, which the next start finishes. The work copies are not flushed: until the user edits one, its
// source holds the same bytes.
constexpr std::size_t kFilesPerFlush = 1000;

struct CopiedItem {
  std::size_t index;  // in the drop
  DroppedItem item;
  std::optional<platform::FileIdentity> identity;  // read before the copy read the file
  IncludeEntry entry;
  bool listed = false;  // its row is on disk
};

class Drop {
 public:
  explicit Drop(CDropListCtrl& list) : list_(list) {}

  // Checks the item, the drop's `index`-th, and copies it in; its row and mark follow
  // with the batch's.
  void CopyInOne(std::size_t index, const std::string& droppedPath);
  // Lists, probes and marks the files copied in since the last batch.
  void FinishBatch();
  // Whether the user stopped the last copy.
  bool cancelled() const { return cancelled_; }
  // How the drop's `index`-th item has ended so far: kDone once taken in and marked,
  // kDeclined (a question answered Cancel), kCancelled (its copy stopped), otherwise
  // kRefused.
  CommandOutcome::Kind Outcome(std::size_t index) const;
  // Whether a save of the list failed during this drop (the user has been told).
  bool MetFailedSave() const { return saveFailed_; }
  // Whether this drop has put any row into the desk's memory of its rows.
  bool Remembered() const { return memory_.has_value(); }
  // The sources this drop has taken in and marked.
  const std::vector<std::string>& TakenIn() const { return takenIn_; }
  // Puts into the desk's memory how the drop has ended, in lines appended to it: the rows
  // taken in are done, and those whose rows went again are forgotten.
  void RememberEnd();
  // Whether the drop's `index`-th item was refused because somebody else holds it.
  bool HeldByOther(std::size_t index) const { return heldByOther_.count(index) != 0; }

 private:
  std::optional<DroppedItem> CheckShape(const std::string& droppedPath);
  // `identity`, when given, gets the identity of a file that passes.
  std::optional<platform::FileStatus> CheckFile(
      const DroppedItem& item, std::optional<platform::FileIdentity>* identity = nullptr);
  bool CopyIn(std::size_t index, const DroppedItem& item);
  bool ProbeAndMarkSource(std::size_t index, const DroppedItem& item);
  bool RecordHolder(const DroppedItem& item);
  void RefuseReadOnly(const DroppedItem& item);
  bool RefuseIfTakenByOtherDesk(const DroppedItem& item);
  bool IsListed(const std::string& fileName);
  bool InBatch(const std::string& fileName) const;
  std::string ResolvedFolderPath(const std::string& dropped);
  void RememberBatch();
  void ListBatch();
  bool AppendRowsFrom(std::size_t first);
  bool ListRow(const IncludeEntry& entry);
  bool UnlistRow(const std::string& fileName);
  // A refusal before the item's copy: the batch is finished first, so that the boxes come
  // in the order of the items, each after the files before it were taken in.
  void Refuse(const std::string& message) {
    FinishBatch();
    list_.boxes().ErrorBox(message);
  }

  CDropListCtrl& list_;
  // The listed names by their platform::FileNameKey, built at the first check and kept
  // up with every row this drop appends: each check looks at the rows of one key only.
  std::unordered_multimap<std::string, std::string> listedNames_;
  bool listedNamesBuilt_ = false;
  std::optional<bool> workFolderIgnoresCase_;
  // Each dropped folder as the system resolves it, ending with its separator.
  std::unordered_map<std::string, std::string> resolvedFolders_;
  // The files copied in and not yet listed, and their names by key.
  std::vector<CopiedItem> batch_;
  std::unordered_multimap<std::string, std::string> batchNames_;
  bool cancelled_ = false;
  // The items that did not end refused, by their index in the drop.
  std::unordered_map<std::size_t, CommandOutcome::Kind> outcomes_;
  bool saveFailed_ = false;
  // The include file holds every row in memory, each whole, as this drop last saved or
  // appended them: new rows may be appended to it.
  bool fileHoldsRows_ = false;
  // The desk's memory of the rows, read at the drop's first batch; each batch then
  // appends its rows.
  std::optional<RowMemory> memory_;
  std::vector<std::string> takenIn_;
  // The sources whose rows went again, or never were saved.
  std::vector<std::string> forgotten_;
  // The items refused because somebody else holds them, by their index in the drop, and
  // whether the refusal just made was one.
  std::unordered_set<std::size_t> heldByOther_;
  bool refusedAsHeld_ = false;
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
  bool underAnotherSpelling = platform::FoundUnderAnotherSpelling(work_area::WorkFolder(), fileName);
  // A name that one of the batch's work copies may have: the batch is finished first, so
  // that the answer is the one the files taken in so far give.
  if (!batch_.empty() && (underAnotherSpelling || InBatch(fileName))) {
    FinishBatch();
    underAnotherSpelling = platform::FoundUnderAnotherSpelling(work_area::WorkFolder(), fileName);
  }
  if (underAnotherSpelling) return true;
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

// A drop's files come from a few folders: each folder is resolved once.
std::string Drop::ResolvedFolderPath(const std::string& dropped) {
  const std::string folder = platform::FolderPart(dropped);
  const std::string name = platform::NamePart(dropped);
  if (folder.empty() || name.empty()) return platform::ResolvedFolderPath(dropped);
  auto known = resolvedFolders_.find(folder);
  if (known != resolvedFolders_.end()) return known->second + name;
  const std::string resolved = platform::ResolvedFolderPath(dropped);
  if (platform::NamePart(resolved) == name) {
    resolvedFolders_.emplace(folder, resolved.substr(0, resolved.size() - name.size()));
  }
  return resolved;
}

// Every file of the batch has passed IsListed, which learned the folder's case rule.
bool Drop::InBatch(const std::string& fileName) const {
  const bool ignoreCase = workFolderIgnoresCase_.value_or(false);
  auto [first, last] = batchNames_.equal_range(platform::FileNameKey(fileName, ignoreCase));
  for (auto it = first; it != last; ++it) {
    if (platform::SameFileName(fileName, it->second, ignoreCase)) return true;
  }
  return false;
}

CommandOutcome::Kind Drop::Outcome(std::size_t index) const {
  auto known = outcomes_.find(index);
  return known == outcomes_.end() ? CommandOutcome::kRefused : known->second;
}

void Drop::CopyInOne(std::size_t index, const std::string& dropped) {
  // The row keeps the folder the system reaches, not a spelling whose meaning changes
  // once a link on its way does.
  const std::string droppedPath = ResolvedFolderPath(dropped);
  std::optional<DroppedItem> item = CheckShape(droppedPath);
  std::optional<platform::FileStatus> status;
  std::optional<platform::FileIdentity> identity;
  refusedAsHeld_ = false;
  if (item) status = CheckFile(*item, &identity);
  if (!status) {
    if (refusedAsHeld_) heldByOther_.insert(index);
    return;
  }
  if (!CopyIn(index, *item)) {
    if (HeldByOtherDesk(item->path)) heldByOther_.insert(index);
    return;
  }
  IncludeEntry entry{item->fileName, item->sourceFolder,
                     ModifiedText(platform::ToLocalTime(status->modified))};
  batchNames_.emplace(platform::FileNameKey(item->fileName, workFolderIgnoresCase_.value_or(false)),
                      item->fileName);
  batch_.push_back({index, std::move(*item), identity, std::move(entry)});
  if (batch_.size() >= kFilesPerFlush) FinishBatch();
}

// The memory of the sources, then the rows, are on disk before any source is probed and
// marked, so that a kill or a failure at any later point leaves sources that the desk
// knows of, and can prove its own if a probe leaves one under a probe name.
void Drop::FinishBatch() {
  if (batch_.empty()) return;
  RememberBatch();
  ListBatch();
  for (const CopiedItem& copied : batch_) {
    if (!copied.listed) continue;
    if (!ProbeAndMarkSource(copied.index, copied.item)) continue;
    outcomes_[copied.index] = CommandOutcome::kDone;
    const std::string& fileName = copied.item.fileName;
    if (listedNamesBuilt_) {
      listedNames_.emplace(platform::FileNameKey(fileName, *workFolderIgnoresCase_), fileName);
    }
    takenIn_.push_back(copied.item.sourceFolder + fileName);
  }
  batch_.clear();
  batchNames_.clear();
}

// The checks of what the dropped file is: still there, none of the refused attributes,
// a plain file with no other name, not listed yet. Its status when it passes.
std::optional<platform::FileStatus> Drop::CheckFile(
    const DroppedItem& item, std::optional<platform::FileIdentity>* identity) {
  const std::string& fileName = item.fileName;
  std::optional<platform::FileStatus> status = platform::ReadFileStatus(item.path);
  if (!status) {
    if (!RefuseIfTakenByOtherDesk(item)) Refuse(text::Refusal(fileName, text::kVanished));
    return std::nullopt;
  }
  if (std::string_view refusal = AttributeRefusal(status->attributes); !refusal.empty()) {
    if (refusal == text::kReadOnly) {
      RefuseReadOnly(item);
    } else {
      Refuse(text::Refusal(fileName, refusal));
    }
    return std::nullopt;
  }
  // What passed the checks above and is not a plain file is a link to one.
  const platform::NamedFile named = platform::LookAtNamedFile(item.path);
  if (!named.plainFile) {
    if (!RefuseIfTakenByOtherDesk(item)) Refuse(text::Refusal(fileName, text::kLink));
    return std::nullopt;
  }
  // Another desk's probe gives its placeholder a second name for a moment while it
  // takes the file's name: the refusal then names that desk.
  if (named.otherNames) {
    if (!RefuseIfTakenByOtherDesk(item)) Refuse(text::Refusal(fileName, text::kOtherNames));
    return std::nullopt;
  }
  if (IsListed(fileName)) {
    Refuse(text::Refusal(fileName, text::kDuplicate));
    return std::nullopt;
  }
  // Read before the copy reads the file, as the status was.
  if (identity != nullptr) *identity = named.identity;
  return status;
}

// True when the work copy was made; a copy the user stopped ends the drop (cancelled()).
bool Drop::CopyIn(std::size_t index, const DroppedItem& item) {
  const CopyInResult copied =
      list_.CopyIn(item.fileName, item.sourceFolder, [this] { FinishBatch(); });
  if (copied == CopyInResult::kCopied) return true;
  cancelled_ = copied == CopyInResult::kCancelled;
  if (cancelled_) outcomes_[index] = CommandOutcome::kCancelled;
  return false;
}

// Another desk that takes the file in at this moment has written its record and may have
// the file under its probe name while it is looked at here: the file seems gone, or no
// longer a plain file. The refusal then names that desk.
bool Drop::RefuseIfTakenByOtherDesk(const DroppedItem& item) {
  const Hold hold = ReadHold(item.path);
  if (hold.kind != Hold::Kind::kDesk || IsThisDesksRecord(hold)) return false;
  Refuse(texts::holder::LostToOtherDesk(item.fileName, HolderLines(hold)));
  refusedAsHeld_ = true;
  return true;
}

// The refusal of a read-only file says who holds it, where a lock file beside it tells;
// a window then offers to break another desk's hold.
void Drop::RefuseReadOnly(const DroppedItem& item) {
  const std::string refusal = text::Refusal(item.fileName, text::kReadOnly);
  const Hold hold = ReadHold(item.path);
  // The mark is how every desk, older ones too, tells that it has the file.
  refusedAsHeld_ = !IsThisDesksRecord(hold);
  switch (hold.kind) {
    case Hold::Kind::kNone:
      Refuse(refusal);
      break;
    case Hold::Kind::kDesk:
      Refuse(texts::holder::ReadOnlyTakenByDesk(item.fileName, text::kReadOnly, HolderLines(hold)));
      break;
    case Hold::Kind::kOfficeProgram:
      Refuse(texts::holder::WithOfficeHolder(refusal, HolderLines(hold)));
      return;
  }
  if (list_.OffersBreak() && hold.kind == Hold::Kind::kDesk && !IsThisDesksRecord(hold)) {
    BreakHold(list_.boxes(), item.path, list_.rows());
  }
}

// Creates this desk's record, where none lies yet. A record of this desk's own (a
// take-in of this desk killed before its row was saved) is this take-in's; anybody
// else's lock file refuses the file as in use, naming its holder. Called as the batch
// is finished, so its boxes go straight out.
bool Drop::RecordHolder(const DroppedItem& item) {
  const platform::OsStatus written =
      WriteHolderRecord(item.path, ThisDesk(platform::ToLocalTime(platform::CurrentTime())));
  if (written) return true;
  const Hold hold = ReadHold(item.path);
  if (IsThisDesksRecord(hold)) return true;
  if (hold.kind != Hold::Kind::kNone) {
    refusedAsHeld_ = true;
    list_.boxes().ErrorBox(list_.InUseText(item.fileName, item.path));
  } else {
    list_.boxes().ErrorBox(texts::holder::RecordNotWritten(item.fileName));
  }
  return false;
}

// Each file's record of the holder is made as its batch is finished, after the rows are
// on disk and before its own probe: of two desks that take one file in at once, the one
// whose record is made first has it, and the other one names it (the winner's probe,
// which may make the loser's copy or probe fail, comes after its record). A desk that
// loses takes back its row and work copy, and the memory of the row goes at the drop's
// end. Then the probe, then the mark. A work copy goes only once its row is gone from
// the disk. A source left under the probe name keeps its row, record and work copy, so
// that the next start puts it back.
bool Drop::ProbeAndMarkSource(std::size_t index, const DroppedItem& item) {
  refusedAsHeld_ = false;
  if (!RecordHolder(item)) {
    if (refusedAsHeld_) heldByOther_.insert(index);
    if (UnlistRow(item.fileName)) platform::RemoveFile(work_area::WorkCopyPath(item.fileName));
    return false;
  }
  bool declined = false;
  const platform::ProbeResult probe =
      list_.ProbeSource(item.fileName, item.sourceFolder, &declined);
  if (declined) outcomes_[index] = CommandOutcome::kDeclined;
  if (probe == platform::ProbeResult::kLeftUnderProbeName) return false;
  if (probe == platform::ProbeResult::kInUse) {
    if (!declined) heldByOther_.insert(index);
    RemoveOwnHolderRecord(item.path);
    if (UnlistRow(item.fileName)) platform::RemoveFile(work_area::WorkCopyPath(item.fileName));
    return false;
  }
  // The work copy of a source that cannot be marked stays, as a stray file.
  list_.boxes().Step(texts::steps::Marking(item.path));
  if (platform::OsStatus marked = platform::SetReadOnly(item.path); !marked) {
    list_.boxes().SystemReason(marked.On(item.path));
    list_.boxes().ErrorBox(text::MarkFailed(item.fileName));
    RemoveOwnHolderRecord(item.path);
    UnlistRow(item.fileName);
    return false;
  }
  return true;
}

// A memory that cannot be written leaves the rows to the checks that need none: the
// take-in goes on.
void Drop::RememberBatch() {
  std::vector<std::pair<std::string, RememberedRow>> remembered;
  const std::int64_t takenInAt = platform::CurrentTime();
  for (const CopiedItem& copied : batch_) {
    if (!copied.identity) continue;
    remembered.push_back({copied.item.sourceFolder + copied.item.fileName,
                          {RememberedRow::State::kTakingIn, *copied.identity, {}, takenInAt}});
  }
  if (remembered.empty()) return;
  if (!memory_) memory_ = RowMemory::Read();
  memory_->Remember(remembered);
}

// Appends the batch's rows and puts them on disk. Once this drop has saved the whole list,
// further rows are appended to the file, all of a batch in one write, so that a drop of
// thousands of files writes each row once; the first row, and the rows of an append that
// fails, go one by one as ListRow puts them. A row that cannot be saved takes its work
// copy with it.
void Drop::ListBatch() {
  for (std::size_t next = 0; next < batch_.size(); ++next) {
    if (fileHoldsRows_ && AppendRowsFrom(next)) return;
    CopiedItem& copied = batch_[next];
    copied.listed = ListRow(copied.entry);
    if (copied.listed) continue;
    forgotten_.push_back(copied.item.sourceFolder + copied.item.fileName);
    platform::RemoveFile(work_area::WorkCopyPath(copied.item.fileName));
  }
}

// The rows of the batch from `first` on, appended in one write; false, with none of them
// in memory or on disk, when that fails.
bool Drop::AppendRowsFrom(std::size_t first) {
  IncludeList& rows = list_.rows();
  std::vector<IncludeEntry> entries;
  for (std::size_t i = first; i < batch_.size(); ++i) {
    rows.Append(batch_[i].entry);
    entries.push_back(batch_[i].entry);
  }
  if (AppendToIncludeFile(entries).saved()) {
    for (std::size_t i = first; i < batch_.size(); ++i) batch_[i].listed = true;
    return true;
  }
  for (std::size_t i = first; i < batch_.size(); ++i) rows.RemoveAt(rows.Count() - 1);
  return false;
}

// Appends the row and puts it on disk: appended to a file that holds the rows, the whole
// list saved otherwise or when that fails. After a failed save (already told) the row goes
// from memory again, so that no row lives in memory alone.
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

// Takes back a row of the batch, for a source that stays unmarked; true when the list
// without it is on disk.
bool Drop::UnlistRow(const std::string& fileName) {
  IncludeList& rows = list_.rows();
  for (int row = rows.Count() - 1; row >= 0; --row) {
    if (rows.Entry(row).fileName != fileName) continue;
    forgotten_.push_back(rows.Entry(row).sourceFolder + fileName);
    rows.RemoveAt(row);
    break;
  }
  fileHoldsRows_ = list_.SaveIncludeList();
  if (fileHoldsRows_) return true;
  saveFailed_ = true;
  return false;
}

void Drop::RememberEnd() {
  if (!memory_) return;
  std::vector<std::pair<std::string, RememberedRow>> done;
  for (const std::string& source : takenIn_) {
    const RememberedRow* remembered = memory_->Find(source);
    if (remembered == nullptr || remembered->state == RememberedRow::State::kTakenIn) continue;
    RememberedRow row = *remembered;
    row.state = RememberedRow::State::kTakenIn;
    done.emplace_back(source, row);
  }
  // A memory that must be rewritten whole leaves out what is forgotten as it goes.
  const bool appends = memory_->HoldsFile();
  if (!appends) {
    for (const std::string& source : forgotten_) memory_->ForgetInMemory(source);
  }
  if (!done.empty() || !appends) memory_->Remember(done);
  if (appends) RowMemory::Forget(forgotten_);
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
  if (beforeChanges_) beforeChanges_();
  if (work_area::IncludeFileRefusesSaving()) {
    boxes_.ErrorBox(texts::IncludeFileRefusesSaving(work_area::Shown(work_area::IncludeFile())));
    return outcomes;
  }
  Drop drop(*this);
  insideWorkArea_ = WorkAreaCheck();
  std::size_t stoppedAt = droppedPaths.size();
  for (std::size_t item = 0; item < droppedPaths.size(); ++item) {
    boxes_.Step(texts::steps::TakingIn(droppedPaths[item]));
    drop.CopyInOne(item, droppedPaths[item]);
    // A stopped copy ends the drop: what was copied before it is taken in and stays, the
    // rest stays where it is.
    if (drop.cancelled()) {
      drop.FinishBatch();
      std::vector<std::string> notTakenIn;
      for (std::size_t rest = item; rest < droppedPaths.size(); ++rest) {
        notTakenIn.push_back(platform::NamePart(droppedPaths[rest]));
      }
      stoppedAt = item;
      boxes_.NoticeBox(texts::progress::TakeInCancelled(notTakenIn));
      break;
    }
  }
  drop.FinishBatch();
  for (std::size_t item = 0; item < droppedPaths.size(); ++item) {
    outcomes[item].kind = item < stoppedAt ? drop.Outcome(item) : CommandOutcome::kCancelled;
    outcomes[item].heldByOther = outcomes[item] == CommandOutcome::kRefused && drop.HeldByOther(item);
  }
  // The rows taken in are done, and those refused after they were remembered are
  // forgotten: one rewrite of the memory for the whole drop.
  drop.RememberEnd();
  // Each row was saved as it was listed; after a failed save the user has been told
  // once, and the rows in memory stay (no reload from a file that may not hold them).
  // Otherwise the list is saved once more, whatever happened, and the reload gives the
  // new rows their icons.
  const bool saved = !drop.MetFailedSave() && SaveIncludeList();
  if (saved) LoadIncludeList();
  for (CommandOutcome& item : outcomes) item.listUnsaved = item.done() && !saved;
  return outcomes;
}

CopyInResult CDropListCtrl::CopyIn(const std::string& fileName, const std::string& sourceFolder,
                                   const std::function<void()>& beforeRefusal) {
  // The system's reason, where a call failed, comes just before its box.
  auto refuse = [&](const std::string& message, const platform::OsStatus& reason = {}) {
    if (beforeRefusal) beforeRefusal();
    if (!reason) boxes_.SystemReason(reason);
    boxes_.ErrorBox(message);
    return CopyInResult::kRefused;
  };
  const std::string sourcePath = sourceFolder + fileName;
  const std::string workCopyPath = work_area::WorkCopyPath(fileName);

  // A file dropped from the work folder itself is its own work copy: copying it onto
  // itself and removing the "copy" after a failure would destroy it.
  if (platform::SameFile(sourcePath, workCopyPath)) return refuse(text::IsWorkCopy(fileName));
  if (insideWorkArea_.IsInside(sourceFolder, fileName)) {
    return refuse(text::InsideWorkArea(fileName));
  }
  boxes_.Step(texts::steps::CopyingIn(sourcePath, workCopyPath));
  WatchedCopy watched(*progress_, {fileName, CopyPurpose::kTakeIn});
  CFileTool tool(&watched);
  // A failed copy leaves nothing under the work copy's name: whatever is there (a read-only
  // leftover of an earlier stop) was not made by this take-in and stays. So does a copy
  // the user stopped.
  if (platform::OsStatus copied = tool.CopyWithStatus(sourcePath, workCopyPath); !copied) {
    if (copied.cancelled()) return CopyInResult::kCancelled;
    // Another desk that takes the file in at the same moment records itself before its
    // probe moves the file away from under this copy.
    const Hold hold = ReadHold(sourcePath);
    if (hold.kind == Hold::Kind::kDesk && !IsThisDesksRecord(hold)) {
      return refuse(texts::holder::LostToOtherDesk(fileName, HolderLines(hold)));
    }
    return refuse(text::Refusal(fileName, copied.differs() ? text::kCopyDiffered
                                                           : text::kCopyFailed),
                  copied.On(sourcePath));
  }
  return CopyInResult::kCopied;
}

// The in-use refusal, with the holder where a lock file beside the source names one.
std::string CDropListCtrl::InUseText(const std::string& fileName, const std::string& sourcePath) {
  return WithHolderOf(sourcePath, text::InUse(fileName));
}

platform::ProbeResult CDropListCtrl::ProbeSource(const std::string& fileName,
                                                 const std::string& sourceFolder,
                                                 bool* declined) {
  const std::string sourcePath = sourceFolder + fileName;
  const std::string probePath = sourcePath + kProbeName;
  boxes_.Step(texts::steps::Probing(sourcePath));
  const platform::ProbeResult probe =
      ProbeRename(sourcePath, probePath, RecordBeside::kThisDesks);
  if (probe == platform::ProbeResult::kInUse) boxes_.ErrorBox(InUseText(fileName, sourcePath));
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
