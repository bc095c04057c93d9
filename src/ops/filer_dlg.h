#pragma once
// The main window's commands, toolkit-neutral. Each front end routes its buttons,
// double-click and menu entries to these members. Every box a command shows is the main
// window's; "may end the process" means a FatalExit, which saves nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ops/command_outcome.h"
#include "ops/drop_list_ctrl.h"
#include "ops/ports.h"
#include "platform/folder_lock.h"

namespace ruduvive {

// How the start of a front end ended.
enum class StartOutcome {
  kStarted,      // the working area is this desk's until the CFilerDlg goes
  kAnotherDesk,  // another desk uses the working area: nothing shown, nothing touched
  kCannotLock,   // the lock could not be taken for another reason: told, nothing touched
};

class CFilerDlg {
 public:
  CFilerDlg(CDropListCtrl& list, MessagePort& boxes, ShellPort& shell);
  ~CFilerDlg();

  // Locks the working area (the current folder) for as long as this object lives, so
  // that two desks never use one folder at once, whoever starts them from wherever. Once
  // held, later calls only say so. A holder other than a desk of this user is named in an
  // error box; a lock on the folder itself that somebody else holds is told and passed
  // over. Ends the process when the folder it was started in cannot be had (deleted, out
  // of reach, or not given by the system), before anything is touched.
  StartOutcome LockWorkArea();
  // After kAnotherDesk: the folder and who holds its lock, as far as the system tells.
  std::string AreaInUseText() const;

  // The start of a command that only reads (the terminal's list and status): the start
  // folder checked as LockWorkArea checks it, then the include list loaded when there is
  // one (none: no rows). Locks, creates and mends nothing, so that it may run while a
  // desk works on the folder. May end the process (as Start).
  void StartReadOnly();
  // The same start for a listing that builds no list: the include file's entries go to
  // `visit` as they are read (none when there is no file).
  void StartReadOnly(const StoredEntryVisitor& visit);

  // The start of every front end: LockWorkArea, then EnsureWorkArea, the list's
  // LoadIncludeList and what a killed command left mended: the files a killed probe left
  // under a probe name put back (ops/probe_leftovers.h), take-ins that had not marked
  // their sources finished (ops/unfinished_take_in.h); when the lock is not held, nothing else. May end the process (the
  // include file cannot be opened).
  StartOutcome Start();
  // The same for a window, which shows its list first: the mending is left due, for
  // MendIfDue once the window shows. Every command that changes anything (a drop
  // included) mends first while it is still due.
  StartOutcome StartWithMendDue();
  // What a killed command left mended, as Start does, when it has not been yet.
  void MendIfDue();

  // For a front end that is about to end after its commands have ended: tells the desk's
  // memory that this run left nothing half done, so that the next start need not mend.
  // Nothing is told while the list in memory is not what the include file holds.
  void EndRun();

  // A windowed front end starts in two steps. This one comes before its window exists:
  // LockWorkArea, then, when the lock is held, EnsureWorkArea, whose notices have no owner
  // yet. Anything but kStarted means the window must not be made. Never ends the process.
  // Once the window exists and owns the boxes, Start follows, whose EnsureWorkArea tells
  // only what went missing meanwhile.
  StartOutcome StartBeforeWindow();

  // Creates what is missing of the working area and shows one notice for each thing just
  // created. Needs no window (its first call comes before the window exists); never ends
  // the process.
  void EnsureWorkArea();

  // Returns the selected row's work copy over its source, after its checks and a backup;
  // saves the list. kDone when returned; may end the process (the backup or the upload
  // fails, the missing source cannot be created, the include file cannot be opened).
  CommandOutcome ReturnFile();
  // Backs up and deletes the selected row's work copy and releases its source; saves the
  // list. kDone when discarded; may end the process (the backup fails, the include file
  // cannot be opened).
  CommandOutcome DiscardFile();
  // Lets the user choose one of the selected row's snapshots (WindowPort::ChooseSnapshot)
  // and brings it back into the work copy, after a question; the work copy as it was is
  // kept first in a snapshot of a discard's kind. The source is not touched. kDone when
  // restored; may end the process (the new snapshot's log cannot be written, the include
  // file cannot be opened). ops/restore_file.cpp.
  CommandOutcome RestoreFromBackup();
  // Brings the snapshot named `snapshot` of `fileName`, a file that no row lists, back
  // over its source (the log's third line), the way a return writes a source: the source
  // must be free (not marked read-only, no office lock file, not held open), the user
  // says OK, the current version is kept in a snapshot of a return's kind, and the copy
  // takes the source's place whole or not at all. kDone when restored (with the snapshot
  // brought back), otherwise how it was refused, declined or stopped; may end the
  // process as above.
  CommandOutcome RestoreOverSource(const std::string& snapshot, const std::string& fileName);
  // Removes the snapshots taken more than `days` days ago, after a question, but never
  // the newest of any source nor one that cannot be read; tells what it removed and the
  // space given back. kDone when it removed every one of them, or none was that old;
  // kDeclined at Cancel; kRefused when one could not be removed. ops/prune_backups.cpp.
  CommandOutcome PruneBackups(int days);
  // Opens the work copy with its program. kDone when the shell accepted it; never ends
  // the process.
  CommandOutcome OpenWorkCopy();
  // Starts the Open With chooser for the work copy. kDone when it started; never ends the
  // process.
  CommandOutcome OpenWith();
  // Opens the row's source folder. kDone when opened; ends the process when the shell
  // refuses the folder.
  CommandOutcome OpenSourceFolder();
  // Ensures the working area, then opens the backup folder; needs no selection. kDone
  // when opened; ends the process when the shell refuses the folder.
  CommandOutcome OpenBackupFolder();
  // The window that owns the About box; NoWindow until one is set.
  void SetWindow(WindowPort& window) { window_ = &window; }
  void ShowAboutBox() { window_->ShowAboutBox(); }

  // The clock text for now: "%d/%02d/%02d %02d:%02d:%02d" in local time.
  static std::string ClockText();

  CDropListCtrl& list() { return list_; }

 private:
  // The two ways of walking the selected rows (at most one). Both first show the
  // SelectionNotice and stop when nothing is selected, and refuse a row whose fields do
  // not plainly name one file (store/row_fields.h); the changing walk also refuses a row
  // whose work copy another row names too. kChangeOneRow (return, discard): the working area is
  // ensured before the walk and the walk does not start when the include file refuses
  // saving, the walk stops at the first row done (the action has removed
  // it), and the list is saved after the walk. kOpenEach: the action runs on every
  // selected row; nothing before or after. kChangeOneRow offers a row whose work copy is
  // gone for release (ops/row_release.h) instead of acting on it.
  enum class Walk { kChangeOneRow, kOpenEach };
  // kDone when the row was done (with the backup it wrote, if any); otherwise how it was
  // refused, declined or stopped (already told).
  using RowAction = std::function<CommandOutcome(int row, const IncludeEntry& entry)>;
  // The command's refusal of an unusable row: the name, then the reason's fragment.
  using UnsafeRowText = std::string (*)(std::string_view fileName, std::string_view reason);

  CommandOutcome ForSelectedRows(Walk walk, UnsafeRowText unsafeRow, const RowAction& act);
  void MendKilledCommands();
  void MendUnlessLastRunEnded();
  bool mendDue_ = false;
  // The fragment that says why the row may not be used; empty when it may.
  std::string_view RowRefusal(Walk walk, int row);

  CDropListCtrl& list_;
  MessagePort& boxes_;
  ShellPort& shell_;
  WindowPort* window_ = &NoWindow::Instance();
  std::unique_ptr<platform::FolderLock> areaLock_;
};

}  // namespace ruduvive
