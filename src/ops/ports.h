#pragma once
// The ports through which the commands reach the user and the desktop.
// Each front end implements them with its toolkit; the tests with a scripted double.
// Every text handed to a port is UTF-8 and is shown exactly as given.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/copy_progress.h"
#include "platform/os_status.h"
#include "platform/shell_open.h"

namespace ruduvive {

// The message boxes of the system. Each box bears the application title.
class MessagePort {
 public:
  virtual ~MessagePort() = default;

  virtual void ErrorBox(const std::string& text) = 0;         // error icon, OK
  virtual bool ConfirmWarning(const std::string& text) = 0;   // warning icon, OK/Cancel
  virtual bool ConfirmQuestion(const std::string& text) = 0;  // question icon, OK/Cancel
  virtual void NoticeBox(const std::string& text) = 0;        // no icon, OK
  virtual void SelectionNotice() = 0;  // "nothing is selected", see texts/selection_texts.h
  // Shows `text` in an error box, then ends the process with status -1 at once,
  // saving nothing. Confirmations return true for OK; Cancel is the default.
  [[noreturn]] virtual void FatalExit(const std::string& text) = 0;

  // For front ends that say more than the boxes: the system's own reason for a failure
  // whose box follows (its path and call in `status`), and each step of a command as it
  // begins. A window shows neither.
  virtual void SystemReason(const platform::OsStatus& /*status*/) {}
  virtual void Step(const std::string& /*text*/) {}
};

// The list view's small-icon list. The list control calls it while it loads the include
// list, so that image i is the icon of the row loaded at position i.
class IconPort {
 public:
  virtual ~IconPort() = default;

  // Whether the front end shows the icons or signals a missing one at all: where it does
  // neither, a load spares the look at every work copy.
  virtual bool ShowsIcons() const { return true; }
  // Starts a new, empty image list with room for `expectedCount` images.
  virtual void ResetImages(int expectedCount) = 0;
  // Appends the desktop's icon for the file at `workCopyPath` as the next image.
  // False when the desktop gives no icon for it (the file is missing, for example);
  // nothing is appended then.
  virtual bool AppendIconFor(const std::string& workCopyPath) = 0;
  // The same for a work copy that the work folder's listing has just shown to be there,
  // so that a front end whose icons need no more than that spares a look at the file.
  virtual bool AppendIconForListed(const std::string& workCopyPath) {
    return AppendIconFor(workCopyPath);
  }
  // Appends the stand-in picture of a row whose work copy has no icon.
  virtual void AppendStandIn() = 0;
  // Tells the user that a row has no icon, just before its stand-in: a tone of `hertz`
  // for `milliseconds`, returning when it has ended, where the front end can sound one.
  virtual void SignalMissingIcon(unsigned hertz, unsigned milliseconds) = 0;
};

// The desktop shell, and the main window to minimise, as the opening commands need them.
class ShellPort {
 public:
  virtual ~ShellPort() = default;

  // Opens the file or folder with its associated program (platform/shell_open.h).
  virtual platform::OpenResult Open(const std::string& path) = 0;
  // Starts the desktop's Open With chooser for the file; true when it started.
  virtual bool OpenWithChooser(const std::string& absolutePath) = 0;
  virtual void MinimiseMainWindow() = 0;
};

// One backup snapshot of a file as the restore dialog lists it, each column ready to
// show.
struct SnapshotChoice {
  std::string snapshot;  // the snapshot folder's name
  std::string time;      // when it was taken, as its log says
  std::string kind;      // before a return or a discard, or that it cannot be used
  std::string size;
  bool usable = true;
};

// The main window of a front end that has one, as the commands need it.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Shows the About box, owned by the window, and returns once the user has closed it.
  virtual void ShowAboutBox() = 0;
  // Lists the snapshots of `fileName` (newest first) in a dialog owned by the window and
  // returns the index of the one the user chose; nullopt when the user cancelled, the
  // default. An unusable snapshot may be listed but not chosen.
  virtual std::optional<std::size_t> ChooseSnapshot(const std::string& fileName,
                                                    const std::vector<SnapshotChoice>& choices) = 0;
};

// The window of a front end without one: there is no About box to show, and no snapshot
// is chosen.
class NoWindow : public WindowPort {
 public:
  void ShowAboutBox() override {}
  std::optional<std::size_t> ChooseSnapshot(const std::string&,
                                            const std::vector<SnapshotChoice>&) override {
    return std::nullopt;
  }
  static NoWindow& Instance() {
    static NoWindow instance;
    return instance;
  }
};

// What a command copies a file for. The user may stop a copy into the work folder or a
// backup, where stopping loses nothing; never the write over a source file, which must
// end whole once it has begun.
enum class CopyPurpose { kTakeIn, kBackup, kWriteOverSource };

struct CopyTask {
  std::string fileName;  // as the list names it
  CopyPurpose purpose;
  bool cancellable() const { return purpose != CopyPurpose::kWriteOverSource; }
};

// The long copies of the commands, watched by the front end.
class ProgressPort {
 public:
  virtual ~ProgressPort() = default;

  // Runs `job` and returns its status once it has ended. Meanwhile the front end may show
  // how far the copy has come and keep its window alive (by running the job on another
  // thread, never taking input for the desk nor another command meanwhile); where the task
  // is cancellable and the user asks for it, it stops the job through its progress.
  virtual platform::OsStatus RunCopy(const CopyTask& task, const platform::CopyJob& job) = 0;
};

// Runs every copy at once on the calling thread, unwatched: the default of a front end
// that shows no progress.
class UnwatchedCopies : public ProgressPort {
 public:
  platform::OsStatus RunCopy(const CopyTask&, const platform::CopyJob& job) override {
    return job(nullptr);
  }
  static UnwatchedCopies& Instance() {
    static UnwatchedCopies instance;
    return instance;
  }
};

}  // namespace ruduvive
