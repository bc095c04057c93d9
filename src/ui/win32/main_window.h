#pragma once
// The desk's one window, dialog 102: the include list across the top, the six picture
// buttons under it, the clock and the close button at the right. It owns the list, the
// ports and the commands, and routes every user action to its command.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/filer_dlg.h"
#include "ops/texts/window_texts.h"
#include "store/include_list.h"
#include "ui/win32/base_dialog.h"
#include "ui/win32/copy_watch.h"
#include "ui/win32/desk_channel.h"
#include "ui/win32/desktop_shell.h"
#include "ui/win32/include_list_view.h"
#include "ui/win32/message_boxes.h"
#include "ui/win32/small_icon_list.h"
#include "ui/win32/team_panel.h"
#include "ui/win32/window_fit.h"

namespace ruduvive::win32 {

class MainWindow : public BaseDialog<MainWindow>, public WindowPort {
 public:
  // Prepares the working area before any window exists, so its notices have no owner.
  MainWindow();
  ~MainWindow();

  // Creates the window and returns once it is initialised and shown; false when the
  // dialog could not be created.
  bool Create();
  // Creates the window where that has not been done, then runs its modal loop until
  // the window closes.
  void DoModal();
  bool closed() const { return closed_; }
  // The files held or handed over in the channel are taken in by the modal loop, between
  // two messages, so never inside another command or its boxes.
  void SetChannel(DeskChannel& channel) { channel_ = &channel; }

  // Every message of the modal loop meant for the window or one of its controls goes
  // to the tooltips first, then to the dialog's keyboard handling. True when that
  // handling consumed it.
  bool PreTranslateMessage(MSG& message);

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Makes the window smaller as a whole where it is larger than the work area, and moves
  // it into that area. Done once at the start with its monitor's work area.
  void FitInto(const RECT& workArea);

  IncludeList& rows() { return rows_; }
  CFilerDlg& filerDlg() { return filerDlg_; }
  SmallIconList& icons() { return icons_; }
  HWND tooltip() const { return tooltip_; }
  TeamPanel& team() { return team_; }

  // Owned by the window, which its commands reach through their WindowPort.
  void ShowAboutBox() override;
  std::optional<std::size_t> ChooseSnapshot(const std::string& fileName,
                                            const std::vector<SnapshotChoice>& choices) override;

  static constexpr UINT_PTR kClockTimer = 1;

 private:
  struct PictureButton {
    int controlId;
    int bitmapId;
    const texts::ControlName* name;
    HWND button;
    HBITMAP picture;
  };

  BOOL OnInitDialog();
  void BindControls();
  void ShowTexts();
  void AppendAboutEntry();
  void SetIcons();
  void InitColumnsAndBitmaps();
  void StartClock();
  void CreateTooltips();
  void UpdateClock();
  bool OnPaint();
  bool OnSysCommand(UINT command);
  // The list's context menu, over a row (which it selects) or, from the keyboard, for the
  // selected row: every command on the row, then the About entry.
  void OnContextMenu(HWND from, LPARAM position);
  void RunRowCommand(UINT entryId);
  // The usual keys of a file's Open (Ctrl+O) and Delete, while the list has the focus.
  void OnListKey(WORD key);
  void OnCommand(int controlId);
  void OnNotify(const NMHDR& header);
  void EndModal();

  // The calls into the commands, all here.
  void StartUpBeforeWindow();
  void StartUpInWindow();
  void RunButtonCommand(int controlId);
  void OpenWorkCopy();
  void TakeIn(const std::vector<std::string>& paths);
  void TakeInWaitingFiles();
  void BringToFront();

  IncludeList rows_;
  WindowMessageBoxes listBoxes_;     // of the take-in, the save and the load
  WindowMessageBoxes commandBoxes_;  // of the window's commands
  SmallIconList icons_;
  CopyWatch copies_;
  DesktopShell shell_;
  CDropListCtrl dropListCtrl_;
  CFilerDlg filerDlg_;
  IncludeListView listView_;
  TeamPanel team_;
  DeskChannel* channel_ = nullptr;
  DialogScale scale_;

  HICON icon_ = nullptr;
  HWND clock_ = nullptr;
  HWND tooltip_ = nullptr;
  // In binding order.
  std::array<PictureButton, 6> pictures_;
  bool closed_ = false;
  // The working area is this desk's: another desk on the folder, or a lock that could
  // not be taken (told), leaves the window unmade.
  bool started_ = false;
};

}  // namespace ruduvive::win32
