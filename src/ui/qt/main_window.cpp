#include "ui/qt/main_window.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "ops/desk_window.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/window_texts.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/column_fit.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/focus_cue_button.h"
#include "ui/qt/include_list_model.h"
#include "ui/qt/include_list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/restore_dlg.h"
#include "ui/qt/team_panel.h"

namespace ruduvive::qt {
namespace {

constexpr int kPictureSize = 48;

// What a window manager's frame and title bar take of the screen around the window,
// which is not known before the window is shown.
constexpr QSize kFrameAllowance(16, 48);
// The dialog font gives way in these steps down to this size, so that the window fits.
constexpr qreal kFontStep = 0.25;
constexpr qreal kSmallestPointSize = 5;

// The dialog font, made smaller where the screen the window opens on cannot hold the
// window at its size: every place is in dialog units of this font, so the window keeps
// its proportions as a whole.
QFont FontThatFits(const QScreen* screen) {
  QFont font = DialogFont();
  if (screen == nullptr) return font;
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  while (font.pointSizeF() - kFontStep >= kSmallestPointSize) {
    const QSize size = DialogUnits(font).ToPixels(kDeskSize);
    if (size.width() <= room.width() && size.height() <= room.height()) break;
    font.setPointSizeF(font.pointSizeF() - kFontStep);
  }
  return font;
}

// How wide each digit is in this font.
DigitWidth DigitWidthIn(const QFontMetrics& metrics) {
  return [&metrics](char digit) { return metrics.horizontalAdvance(QChar(digit)); };
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QDialog(parent),
      shell_(this),
      dropListCtrl_(rows_, boxes_, icons_),
      filerDlg_(dropListCtrl_, boxes_, shell_) {
  // Before anything is touched or shown: a second desk on this folder ends silently, and
  // whatever the start creates is told with boxes of no owner.
  if (filerDlg_.StartBeforeWindow() != StartOutcome::kStarted) return;
  started_ = true;

  setObjectName(QStringLiteral("mainWindow"));
  // A window of its own (its own task-bar entry), fixed in size, no maximise, above the
  // other windows.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(ToQString(texts::kWindowCaption));
  setWindowIcon(ProgramIcon());
  setFont(FontThatFits(screen()));
  scale_ = font().pointSizeF() / DialogFont().pointSizeF();
  setAcceptDrops(false);

  BuildControls();
  PlaceControls();
  BuildWindowMenu();
  ConnectCommands();

  boxes_.SetOwner(this);
  copies_ = new CopyWatch(this);
  dropListCtrl_.SetProgress(*copies_);
  // A held file dropped here is refused, and its stale hold offered for breaking.
  dropListCtrl_.SetOffersBreak(true);
  filerDlg_.SetWindow(*this);
  InitColumns();
  // The working area again, its notices now owned by the window, then the list; what a
  // killed command left is mended once the window shows.
  filerDlg_.StartWithMendDue();
  StartClock();
}

// The list's view and model go first: they read the rows and icons, which are members
// and die before the widgets that QDialog's own destructor removes.
MainWindow::~MainWindow() {
  delete team_;
  delete listView_;
  delete listModel_;
}

QPushButton* MainWindow::MakePictureButton(const char* name, const char* picture,
                                           const texts::ControlName& label,
                                           std::string_view tip) {
  auto* button = new FocusCueButton(this);
  button->setObjectName(QLatin1String(name));
  button->setIcon(QIcon(QStringLiteral(":/pictures/") + QLatin1String(picture)));
  const int side = qRound(kPictureSize * scale_);
  button->setIconSize(QSize(side, side));
  button->setToolTip(ToQString(texts::TipWithAccessKey(tip, label)));
  button->setAccessibleName(ToQString(label.name));
  button->setAccessibleDescription(ToQString(tip));
  button->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(label.accessKey)));
  return button;
}

// Created in the order of dialog 102 in ui/win32/ruduvive.rc, which is the tab order.
void MainWindow::BuildControls() {
  closeButton_ = new FocusCueButton(ToQString(texts::kCloseButton), this);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  closeButton_->setDefault(true);

  listView_ = new IncludeListView(this);
  listView_->setObjectName(QStringLiteral("includeList"));
  listView_->setToolTip(IncludeListModel::ToolTip());
  listView_->viewport()->setToolTip(IncludeListModel::ToolTip());
  listModel_ = new IncludeListModel(rows_, icons_, this);
  listView_->SetListModel(listModel_);

  listView_->setAccessibleName(ToQString(texts::kListName));
  listView_->setAccessibleDescription(IncludeListModel::ToolTip());

  returnButton_ = MakePictureButton("returnButton", "return.png", texts::kReturnName,
                                    texts::kTipReturn);
  discardButton_ = MakePictureButton("discardButton", "discard.png", texts::kDiscardName,
                                     texts::kTipDiscard);
  sourceFolderButton_ = MakePictureButton("sourceFolderButton", "source-folder.png",
                                          texts::kSourceFolderName, texts::kTipSourceFolder);
  backupFolderButton_ = MakePictureButton("backupFolderButton", "backup-folder.png",
                                          texts::kBackupFolderName, texts::kTipBackupFolder);
  openWithButton_ = MakePictureButton("openWithButton", "open-with.png", texts::kOpenWithName,
                                      texts::kTipOpenWith);

  clock_ = new QLineEdit(this);
  clock_->setObjectName(QStringLiteral("clock"));
  clock_->setReadOnly(true);
  clock_->setFrame(false);
  clock_->setFocusPolicy(Qt::NoFocus);
  clock_->setContextMenuPolicy(Qt::NoContextMenu);
  clock_->setAcceptDrops(false);
  clock_->setAccessibleName(ToQString(texts::kClockName));
  // Disabled, so that its text can be neither selected nor changed, yet as legible as
  // any other text of the window.
  clock_->setEnabled(false);
  QPalette clockColours = clock_->palette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
    clockColours.setColor(QPalette::Disabled, role, clockColours.color(QPalette::Active, role));
  }
  clockColours.setColor(QPalette::Disabled, QPalette::Base,
                        clockColours.color(QPalette::Active, QPalette::Window));
  clock_->setPalette(clockColours);

  aboutButton_ =
      MakePictureButton("aboutButton", "about.png", texts::kAboutName, texts::kTipAbout);
  team_ = new TeamPanel(this, dropListCtrl_);

  QWidget* order[] = {closeButton_,       listView_,          returnButton_,
                      discardButton_,     sourceFolderButton_, backupFolderButton_,
                      openWithButton_,    aboutButton_,       team_->view()};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void MainWindow::PlaceControls() {
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(kDeskSize));
  closeButton_->setGeometry(units.ToPixels(kClosePlace));
  listView_->setGeometry(units.ToPixels(kListPlace));
  returnButton_->setGeometry(units.ToPixels(kReturnPlace));
  discardButton_->setGeometry(units.ToPixels(kDiscardPlace));
  sourceFolderButton_->setGeometry(units.ToPixels(kSourceFolderPlace));
  backupFolderButton_->setGeometry(units.ToPixels(kBackupFolderPlace));
  openWithButton_->setGeometry(units.ToPixels(kOpenWithPlace));
  aboutButton_->setGeometry(units.ToPixels(kAboutPlace));
  team_->view()->setGeometry(units.ToPixels(kTeamListPlace));
  team_->status()->setGeometry(units.ToPixels(kTeamStatusPlace));

  // The clock keeps its right edge, under which the close button ends, and grows to the
  // left where this font needs more than its width in dialog 102 for the whole text.
  QRect clock = units.ToPixels(kClockPlace);
  const QFontMetrics metrics(font());
  const QMargins margins = clock_->textMargins();
  const QString widest = ToQString(WidestClockText(DigitWidthIn(metrics)));
  // A line edit keeps two pixels free on either side of its text; two more for the caret.
  const int needed = metrics.horizontalAdvance(widest) + margins.left() + margins.right() + 6;
  if (clock.width() < needed) clock.setLeft(clock.right() + 1 - needed);
  clock_->setGeometry(clock);
}

// The widths are those of dialog 102 in ui/win32/ruduvive.rc, in pixels; only the time
// column grows where this font needs more room for a whole time.
void MainWindow::InitColumns() {
  QHeaderView* header = listView_->header();
  for (int column = 0; column < 3; ++column) {
    header->resizeSection(column, qRound(kColumnWidths[column] * scale_));
  }
  const QFontMetrics metrics(listView_->font());
  const QString widestTime = ToQString(WidestListTimeText(DigitWidthIn(metrics)));
  const int cellMargins = 2 * (listView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                nullptr, listView_) + 1) + 4;
  const int timeWidth = metrics.horizontalAdvance(widestTime) + cellMargins;
  if (header->sectionSize(2) < timeWidth) header->resizeSection(2, timeWidth);
  // The source folder gives way to the name and the time (its tooltip shows it whole).
  NarrowColumnToFit(listView_, 1);
  team_->SizeColumns(scale_);
}

void MainWindow::ConnectCommands() {
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(returnButton_, &QPushButton::clicked, this, [this] { filerDlg_.ReturnFile(); });
  connect(discardButton_, &QPushButton::clicked, this, [this] { filerDlg_.DiscardFile(); });
  connect(sourceFolderButton_, &QPushButton::clicked, this,
          [this] { filerDlg_.OpenSourceFolder(); });
  connect(backupFolderButton_, &QPushButton::clicked, this,
          [this] { filerDlg_.OpenBackupFolder(); });
  connect(openWithButton_, &QPushButton::clicked, this, [this] { filerDlg_.OpenWith(); });
  connect(aboutButton_, &QPushButton::clicked, this, [this] { filerDlg_.ShowAboutBox(); });
  connect(listView_, &IncludeListView::doubleClickedAnywhere, this,
          [this] { filerDlg_.OpenWorkCopy(); });
  connect(listView_, &IncludeListView::filesDropped, this, &MainWindow::TakeIn);
}

// A desktop offers no window menu a program can add to, so the About entry is the
// window's own context menu, open over the whole window.
void MainWindow::BuildWindowMenu() {
  windowMenu_ = new QMenu(this);
  windowMenu_->setObjectName(QStringLiteral("windowMenu"));
  QAction* about = windowMenu_->addAction(ToQString(texts::kAboutMenuEntry));
  about->setObjectName(QStringLiteral("aboutAction"));
  connect(about, &QAction::triggered, this, [this] { filerDlg_.ShowAboutBox(); });

  BuildRowMenu();
}

QAction* MainWindow::AddRowAction(const char* name, const QString& text,
                                  CommandOutcome (CFilerDlg::*command)()) {
  QAction* action = rowMenu_->addAction(text);
  action->setObjectName(QLatin1String(name));
  connect(action, &QAction::triggered, this, [this, command] { (filerDlg_.*command)(); });
  return action;
}

// Over a row, every command on that row, the same as its button; the About entry stays
// reachable at the end. The usual keys of a file's Open and Delete work in the list
// while it has the focus, and are shown in the menu.
void MainWindow::BuildRowMenu() {
  rowMenu_ = new QMenu(this);
  rowMenu_->setObjectName(QStringLiteral("rowMenu"));
  QAction* open =
      AddRowAction("openAction", ToQString(texts::WithAccessKey(texts::kOpenEntry)),
                   &CFilerDlg::OpenWorkCopy);
  open->setShortcut(QKeySequence::Open);
  AddRowAction("openWithAction", ToQString(texts::OpenWithEntry()), &CFilerDlg::OpenWith);
  AddRowAction("sourceFolderAction", ToQString(texts::WithAccessKey(texts::kSourceFolderName)),
               &CFilerDlg::OpenSourceFolder);
  rowMenu_->addSeparator();
  AddRowAction("returnAction", ToQString(texts::WithAccessKey(texts::kReturnName)),
               &CFilerDlg::ReturnFile);
  QAction* discard = AddRowAction(
      "discardAction", ToQString(texts::WithAccessKey(texts::kDiscardName)), &CFilerDlg::DiscardFile);
  discard->setShortcut(QKeySequence::Delete);
  AddRowAction("restoreAction", ToQString(texts::restore::kMenuEntry),
               &CFilerDlg::RestoreFromBackup);
  rowMenu_->addSeparator();
  QAction* about = rowMenu_->addAction(ToQString(texts::kAboutMenuEntry));
  about->setObjectName(QStringLiteral("rowAboutAction"));
  connect(about, &QAction::triggered, this, [this] { filerDlg_.ShowAboutBox(); });
  for (QAction* withKeys : {open, discard}) {
    withKeys->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    listView_->addAction(withKeys);
  }
}

int MainWindow::SelectRowAt(const QPoint& globalPos) {
  QWidget* viewport = listView_->viewport();
  const QPoint inView = viewport->mapFromGlobal(globalPos);
  if (!viewport->rect().contains(inView)) return -1;
  const QModelIndex index = listView_->indexAt(inView);
  if (!index.isValid()) return -1;
  listView_->setCurrentIndex(index);
  return index.row();
}

// From the keyboard the menu is about the selected row, where the list has the focus.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  const bool overRow = event->reason() == QContextMenuEvent::Keyboard
                           ? listView_->hasFocus() && rows_.SelectedCount() > 0
                           : SelectRowAt(event->globalPos()) >= 0;
  (overRow ? rowMenu_ : windowMenu_)->exec(event->globalPos());
  event->accept();
}

void MainWindow::StartClock() {
  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(QStringLiteral("clockTimer"));
  connect(clockTimer_, &QTimer::timeout, this, &MainWindow::UpdateClock);
  clockTimer_->start(kClockPeriodMs);
}

void MainWindow::UpdateClock() { clock_->setText(ToQString(CFilerDlg::ClockText())); }

// A take-in's boxes and its progress window run event loops of their own, in which a
// drop or a handed-over start may arrive: those wait in line.
void MainWindow::TakeIn(const std::vector<std::string>& paths) {
  waitingTakeIns_.push_back(paths);
  if (takingIn_) return;
  takingIn_ = true;
  team_->SetBusy(true);
  while (!waitingTakeIns_.empty()) {
    const std::vector<std::string> next = std::move(waitingTakeIns_.front());
    waitingTakeIns_.pop_front();
    // An item held by somebody else may be waited for.
    if (!next.empty()) team_->OfferWaits(dropListCtrl_.TakeInEach(next));
  }
  team_->SetBusy(false);
  takingIn_ = false;
}

void MainWindow::TakeInHanded(const std::vector<std::string>& paths) {
  BringToFront();
  TakeIn(paths);
}

void MainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void MainWindow::ShowAboutBox() {
  CAboutDlg box(this);
  box.exec();
}

std::optional<std::size_t> MainWindow::ChooseSnapshot(const std::string& fileName,
                                                      const std::vector<SnapshotChoice>& choices) {
  RestoreDlg dialog(this, fileName, choices);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

void MainWindow::done(int result) {
  if (started_) {
    dropListCtrl_.SaveBeforeEnd();
    filerDlg_.EndRun();
  }
  QDialog::done(result);
}

void MainWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus starts on the close button; a window restored later keeps its focus.
  if (shownBefore_) return;
  shownBefore_ = true;
  closeButton_->setFocus(Qt::OtherFocusReason);
  // Once the window is on the screen: the user sees the list while the start mends.
  if (started_) QTimer::singleShot(0, this, [this] { filerDlg_.MendIfDue(); });
  // The team view's first listing comes once the window is on the screen.
  QTimer::singleShot(0, team_, &TeamPanel::Start);
}

}  // namespace ruduvive::qt
