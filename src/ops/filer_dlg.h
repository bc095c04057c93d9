#pragma once
// The main window's commands, toolkit-neutral. Each front end routes its buttons,
// double-click and menu entries to these members.

#include <string>

#include "ops/drop_list_ctrl.h"
#include "ops/ports.h"

namespace ruduvive {

// How a command on the selected row ended, for front ends that report it (the
// terminal's exit status). The user has already been told.
enum class CommandOutcome {
  kDone,           // did what was asked
  kNothingSelected,
  kRefused,        // refused or declined for every selected row
};

class CFilerDlg {
 public:
  CFilerDlg(CDropListCtrl& list, MessagePort& boxes, ShellPort& shell)
      : list_(list), boxes_(boxes), shell_(shell) {}

  void EnsureWorkArea();
  CommandOutcome ReturnFile();
  CommandOutcome DiscardFile();
  CommandOutcome OpenWorkCopy();
  CommandOutcome OpenWith();
  CommandOutcome OpenSourceFolder();
  CommandOutcome OpenBackupFolder();
  void ShowAboutBox() { shell_.ShowAboutBox(); }

  // The clock text for now: "%d/%02d/%02d %02d:%02d:%02d" in local time.
  static std::string ClockText();

  CDropListCtrl& list() { return list_; }

 private:
  CDropListCtrl& list_;
  MessagePort& boxes_;
  ShellPort& shell_;
};

}  // namespace ruduvive
