#pragma once
// The team view of the Qt window: a list of what colleagues hold in the folders the user
// works with and a line of its news, under the buttons. It follows the share through
// the ops' TeamWatch (a thread of its own, told by inotify where the system gives it and
// re-reading now and then), takes in the files the user waits for once they come free,
// and tells so in its line and through the desktop's notification service where one runs.

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "ops/drop_list_ctrl.h"
#include "ops/team_view.h"
#include "ops/team_watch.h"
#include "ops/waited_take_in.h"

class QLineEdit;
class QTimer;
class QTreeView;
class QWidget;

namespace ruduvive::qt {

class TeamListModel;

class TeamPanel : public QObject {
  Q_OBJECT

 public:
  TeamPanel(QWidget* window, CDropListCtrl& list);
  ~TeamPanel() override;

  QTreeView* view() const { return view_; }
  QLineEdit* status() const { return status_; }
  TeamView& team() { return team_; }

  // The columns' widths, at the window's scale.
  void SizeColumns(qreal scale);
  // Begins following the share; the first listing comes after the window has shown.
  void Start();
  // After a drop: the items held by others are offered to be waited for.
  void OfferWaits(const std::vector<CommandOutcome>& outcomes);
  // Whether a command or its box runs now, so that no take-in may start.
  void SetBusy(bool busy) { busy_ = busy; }

 private:
  void TakeListing();
  bool MayTakeIn() const;
  void Tell(const WaitNews& news);
  void Notify(const std::string& text);
  void FollowNow();
  void ShowMenu(const QPoint& at);
  void AddFolder();

  QWidget* window_;
  CDropListCtrl& list_;
  TeamView team_;
  WindowWaits waits_;
  TeamListModel* model_ = nullptr;
  QTreeView* view_ = nullptr;
  QLineEdit* status_ = nullptr;
  QTimer* follow_ = nullptr;
  std::unique_ptr<TeamWatch> watch_;
  // A listing with free waits that came while a command ran: taken again later.
  std::optional<TeamListing> deferred_;
  bool busy_ = false;
};

}  // namespace ruduvive::qt
