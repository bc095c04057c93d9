#pragma once
// The team view of the Windows window: the list view under the buttons that shows what
// colleagues hold in the folders the user works with, and the line of its news. It
// follows the share through the ops' TeamWatch (a thread of its own, told by
// ReadDirectoryChangesW and re-reading now and then), which wakes the window's loop with
// a message; the loop hands the listing over between two messages, so that the take-in
// of a waited file never runs inside another command or its boxes.

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/team_view.h"
#include "ops/team_watch.h"
#include "ops/waited_take_in.h"

namespace ruduvive::win32 {

class TeamPanel {
 public:
  // The message that wakes the window when a listing waits.
  static constexpr UINT kListed = WM_APP + 24;

  TeamPanel(CDropListCtrl& list, MessagePort& windowBoxes)
      : list_(list), windowBoxes_(windowBoxes), waits_(team_) {}
  ~TeamPanel() { Stop(); }

  void Attach(HWND window, HWND listView, HWND status);
  HWND listView() const { return listView_; }
  TeamView& team() { return team_; }

  // Begins following the share; the first listing comes after the window has shown.
  void Start();
  void Stop() { watch_.reset(); }
  // Between two messages of the window's own loop.
  void TakeListing();
  void OfferWaits(const std::vector<CommandOutcome>& outcomes);
  void OnContextMenu(LPARAM position);

 private:
  void FollowNow();
  void ShowLines();
  void Tell(const WaitNews& news);
  void AddFolder();

  CDropListCtrl& list_;
  MessagePort& windowBoxes_;
  TeamView team_;
  WindowWaits waits_;
  HWND window_ = nullptr;
  HWND listView_ = nullptr;
  HWND status_ = nullptr;
  std::unique_ptr<TeamWatch> watch_;
  std::vector<TeamLine> shown_;
  DWORD followedAt_ = 0;
};

}  // namespace ruduvive::win32
