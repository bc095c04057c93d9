/*
 * Keeps the team list in step with the shared folders and takes in waited files that have come
 * free. The watch reports from its own thread; a queued call brings the report to TakeListing on
 * the panel's thread, which updates the model and then takes in free files or defers them. Changes
 * to waits or folders end in FollowNow, which hands the watch its new set, and a timer repeats
 * that for changes made elsewhere. busy_ and MayTakeIn keep a take-in from starting inside another
 * command.
 */
#include "ui/qt/team_panel.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include "ops/desk_window.h"
#include "ops/texts/team_texts.h"
#include "ops/texts/window_texts.h"
#include "platform/path_text.h"
#include "store/remembered_paths.h"
#include "store/work_area.h"
#include "ui/qt/column_fit.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/team_list_model.h"

namespace ruduvive::qt {
namespace {

namespace text = texts::team;

// How often the folders to follow are compared with the rows: a take-in, a return or a
// discard may have changed them.
constexpr int kFollowRowsMs = 1000;
// A free waited file found while a command ran is tried again this soon after.
constexpr int kRetryTakeInMs = 500;

}  // namespace

// The view and status line are children of the window, while the model belongs to the panel.
// waits_ is built from team_, so team_ must stay declared before it.
TeamPanel::TeamPanel(QWidget* window, CDropListCtrl& list)
    : QObject(window), window_(window), list_(list), waits_(team_) {
  view_ = new QTreeView(window);
  view_->setObjectName(QStringLiteral("teamList"));
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  view_->setUniformRowHeights(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setAcceptDrops(false);
  view_->setAccessibleName(ToQString(text::kListName));
  view_->setAccessibleDescription(ToQString(text::kListTip));
  view_->setToolTip(ToQString(text::kListTip));
  // Makes the view emit customContextMenuRequested, on which ShowMenu depends.
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  model_ = new TeamListModel(this);
  view_->setModel(model_);
  view_->header()->setStretchLastSection(true);
  connect(view_, &QWidget::customContextMenuRequested, this, &TeamPanel::ShowMenu);

  status_ = new QLineEdit(window);
  status_->setObjectName(QStringLiteral("teamStatus"));
  status_->setReadOnly(true);
  status_->setFrame(false);
  status_->setFocusPolicy(Qt::NoFocus);
  status_->setAcceptDrops(false);
  status_->setAccessibleName(ToQString(text::kStatusName));
  QPalette colours = status_->palette();
  // The text field takes the window's background, so it reads as a plain line and not as an input.
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  status_->setPalette(colours);
}

// The watch goes first: its thread must not tell a panel that is half gone.
TeamPanel::~TeamPanel() { watch_.reset(); }

void TeamPanel::SizeColumns(qreal scale) {
  for (int column = 0; column < text::kColumnCount; ++column) {
    view_->header()->resizeSection(column, qRound(kTeamColumnWidths[column] * scale));
  }
  // Runs after the widths are set, because it adjusts the last of them to the room left.
  NarrowColumnToFit(view_, text::kColumnCount - 1);  // the folder, last
}

// A second call does nothing, so there is one watch and one timer.
void TeamPanel::Start() {
  if (watch_) return;
  // The callback must not touch widgets from the watch's thread; the queued call runs TakeListing
  // later in the panel's own event loop.
  watch_ = std::make_unique<TeamWatch>([this] {
    QMetaObject::invokeMethod(this, &TeamPanel::TakeListing, Qt::QueuedConnection);
  });
  FollowNow();
  follow_ = new QTimer(this);
  connect(follow_, &QTimer::timeout, this, &TeamPanel::FollowNow);
  follow_->start(kFollowRowsMs);
}

// Also reached from menu actions and OfferWaits, possibly before Start, hence the check for a
// watch.
void TeamPanel::FollowNow() {
  if (watch_) watch_->Follow(team_.Folders(list_.rows()), team_.Waits());
}

// Never inside another command, its boxes or its copy's progress: those run event loops
// of their own, in which a listing may arrive.
bool TeamPanel::MayTakeIn() const {
  // The application's main loop is level 1; a box, a menu or a nested loop run from it makes the
  // level 2 or more, and the take-in has to wait.
  return !busy_ && QApplication::activeModalWidget() == nullptr &&
         QThread::currentThread()->loopLevel() <= 1;
}

void TeamPanel::TakeListing() {
  std::optional<TeamListing> listing = watch_ ? watch_->TakeListing() : std::nullopt;
  // A fresh listing wins over the deferred one, which would be older news.
  if (!listing) listing = std::move(deferred_);
  // Needed even after the move: a moved-from optional still counts as holding a value and would be
  // taken again.
  deferred_.reset();
  if (!listing) return;
  // The list is refreshed even while a command runs; only the take-in below is held back.
  if (team_.Show(*listing)) model_->SetLines(team_.Lines());
  if (team_.FreeWaits(*listing).empty()) return;
  if (!MayTakeIn()) {
    deferred_ = std::move(listing);
    // If the watch brings a newer listing before the timer fires, that one is used and the late
    // call may find nothing to do.
    QTimer::singleShot(kRetryTakeInMs, this, &TeamPanel::TakeListing);
    return;
  }
  // A take-in can run event loops for its boxes or progress; a listing arriving there sees busy_
  // and is deferred instead of starting a second take-in.
  busy_ = true;
  const std::vector<WaitNews> news = waits_.TakeInFree(list_, *listing);
  busy_ = false;
  for (const WaitNews& told : news) Tell(told);
  // The take-in may have changed both rows and waits, so the watch gets the new set before it is
  // asked to list again.
  FollowNow();
  watch_->ListNow();
}

void TeamPanel::OfferWaits(const std::vector<CommandOutcome>& outcomes) {
  const std::size_t before = team_.Waits().size();
  // The qualified name is required, since the member function of the same name hides the free one.
  ruduvive::OfferWaits(list_.boxes(), team_, outcomes);
  if (team_.Waits().size() == before) return;
  // New waits are expected at the end: with 2 before and 4 after, entries 2 and 3 are told. Each
  // line replaces the one before, so the last stays visible. The empty notice keeps this off the
  // desktop's notifications.
  for (std::size_t i = before; i < team_.Waits().size(); ++i) {
    Tell({text::WaitingLine(platform::NamePart(team_.Waits()[i])), {}});
  }
  FollowNow();
}

void TeamPanel::Tell(const WaitNews& news) {
  status_->setText(ToQString(news.line));
  // Shows the start of a line too long for the field; setText leaves the cursor at the end.
  status_->setCursorPosition(0);
  if (!news.notice.empty()) Notify(news.notice);
}

// The freedesktop notification service, where one runs on the session bus: the call is
// sent without waiting for its answer, and nothing is said when there is none.
void TeamPanel::Notify(const std::string& notice) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // The argument types must match the service's signature: 0u is an unsigned id meaning that no
  // earlier notification is replaced, and -1 leaves the display time to the service.
  call << ToQString(texts::kWindowCaption) << 0u << QStringLiteral("ruduvive")
       << ToQString(texts::kWindowCaption) << ToQString(notice) << QStringList()
       << QVariantMap() << -1;
  bus.asyncCall(call);
}

void TeamPanel::ShowMenu(const QPoint& at) {
  QMenu menu(window_);
  menu.setObjectName(QStringLiteral("teamMenu"));
  // A click below the last row gives row -1 and thus no line; the folder entries are still
  // offered.
  const TeamLine* line = model_->LineAt(view_->indexAt(at).row());
  if (line != nullptr && line->waitedFor) {
    // Copied because the menu runs an event loop in which a new listing may reset the model and
    // leave the line pointer dangling.
    const std::string path = line->path;
    QAction* cancel = menu.addAction(ToQString(text::kCancelWaitEntry));
    cancel->setObjectName(QStringLiteral("cancelWaitAction"));
    connect(cancel, &QAction::triggered, this, [this, path] {
      Tell(waits_.Cancel(list_.boxes(), path));
      FollowNow();
    });
    menu.addSeparator();
  }
  QAction* add = menu.addAction(ToQString(text::kAddFolderEntry));
  add->setObjectName(QStringLiteral("addFolderAction"));
  connect(add, &QAction::triggered, this, &TeamPanel::AddFolder);
  QMenu* remove = menu.addMenu(ToQString(text::kRemoveFolderEntry));
  remove->setObjectName(QStringLiteral("removeFolderMenu"));
  // The submenu stays visible but greyed out while no folder has been added.
  remove->setEnabled(!team_.AddedFolders().empty());
  for (const std::string& folder : team_.AddedFolders()) {
    QAction* entry = remove->addAction(ToQString(folder));
    // The folder is captured by value, as the action runs after this loop's reference has ended.
    connect(entry, &QAction::triggered, this, [this, folder] {
      if (!team_.RemoveFolder(folder).ok()) {
        list_.boxes().ErrorBox(text::FoldersNotRemembered(work_area::Shown(TeamFoldersFile())));
      }
      FollowNow();
    });
  }
  // Blocks until the menu closes, so the local menu outlives its actions. The position is relative
  // to the viewport, hence the mapping from there.
  menu.exec(view_->viewport()->mapToGlobal(at));
}

void TeamPanel::AddFolder() {
  const QString chosen =
      QFileDialog::getExistingDirectory(window_, ToQString(text::kChooseFolderCaption));
  // An empty path means the user cancelled the dialog.
  if (chosen.isEmpty()) return;
  if (!team_.AddFolder(ToUtf8(chosen)).ok()) {
    list_.boxes().ErrorBox(text::FoldersNotRemembered(work_area::Shown(TeamFoldersFile())));
  }
  // Runs after a failure too, so the watch follows whatever team_ now holds.
  FollowNow();
}

}  // namespace ruduvive::qt
