#pragma once
// The desk's one window: the include list across the top, the six picture buttons
// under it, the clock and the close button at the right. It owns the list, the ports
// and the commands, and routes every user action to its command.

#include <QDialog>

#include <deque>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/filer_dlg.h"
#include "ops/texts/window_texts.h"
#include "store/include_list.h"
#include "ui/qt/copy_watch.h"
#include "ui/qt/desktop_shell.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/message_boxes.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ruduvive::qt {

class IncludeListModel;
class IncludeListView;
class TeamPanel;

class MainWindow : public QDialog, public WindowPort {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  CFilerDlg& filerDlg() { return filerDlg_; }
  CDropListCtrl& dropListCtrl() { return dropListCtrl_; }
  IncludeList& rows() { return rows_; }
  FileIconList& icons() { return icons_; }
  IncludeListView* listView() const { return listView_; }
  CopyWatch& copies() { return *copies_; }
  TeamPanel* team() const { return team_; }
  // False when another desk uses the working area, or it could not be locked (told): the
  // window was not built and must not be shown.
  bool started() const { return started_; }

  void ShowAboutBox() override;
  std::optional<std::size_t> ChooseSnapshot(const std::string& fileName,
                                            const std::vector<SnapshotChoice>& choices) override;
  // The context menu of a row: every command on the row, then the About entry.
  QMenu* rowMenu() const { return rowMenu_; }

  // Takes in files that another start of the desk handed over (or that this one was
  // started with), as a drop onto the list would, and brings the window to the front
  // (alone, when there are none). Every take-in goes through here: one that arrives
  // while another asks its questions waits until that one has ended.
  void TakeInHanded(const std::vector<std::string>& paths);

 protected:
  void showEvent(QShowEvent* event) override;
  // Every way of closing the window ends here: changes of the list that could not be
  // saved are tried once more, and the user is told what the file still holds.
  void done(int result) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void BuildControls();
  QPushButton* MakePictureButton(const char* name, const char* picture,
                                 const texts::ControlName& label, std::string_view tip);
  void PlaceControls();
  void InitColumns();
  void ConnectCommands();
  void BuildWindowMenu();
  void BuildRowMenu();
  QAction* AddRowAction(const char* name, const QString& text,
                        CommandOutcome (CFilerDlg::*command)());
  // The row under `globalPos` in the list, selected; -1 when none is there.
  int SelectRowAt(const QPoint& globalPos);
  void StartClock();
  void UpdateClock();
  void TakeIn(const std::vector<std::string>& paths);
  void BringToFront();

  DesktopMessageBoxes boxes_;
  FileIconList icons_;
  IncludeList rows_;
  DesktopShell shell_;
  CDropListCtrl dropListCtrl_;
  CFilerDlg filerDlg_;

  QPushButton* closeButton_ = nullptr;
  IncludeListView* listView_ = nullptr;
  IncludeListModel* listModel_ = nullptr;
  QPushButton* returnButton_ = nullptr;
  QPushButton* discardButton_ = nullptr;
  QPushButton* sourceFolderButton_ = nullptr;
  QPushButton* backupFolderButton_ = nullptr;
  QPushButton* openWithButton_ = nullptr;
  QLineEdit* clock_ = nullptr;
  QPushButton* aboutButton_ = nullptr;
  TeamPanel* team_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* rowMenu_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  CopyWatch* copies_ = nullptr;
  std::deque<std::vector<std::string>> waitingTakeIns_;
  bool takingIn_ = false;
  // The window's size against its size in the dialog font: below 1 where the screen it
  // opens on could not hold it whole.
  qreal scale_ = 1;
  bool shownBefore_ = false;
  bool started_ = false;
};

}  // namespace ruduvive::qt
