// The window running the real commands: files dropped on the list, the buttons and the
// double-click, with their boxes answered as a user would.

#include <sys/stat.h>

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include "platform/file_status.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/open_commands_texts.h"
#include "ops/texts/selection_texts.h"
#include "ui/qt/file_icons.h"
#include "ui/qt/include_list_view.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/qt_text.h"
#include "support/fail_call.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::ReadFile;
using ruduvive::testing::WriteFile;

// Drives the main window with drops, clicks and button presses, then checks the outcome in four
// places: the rows, include.txt, the work copies under KUV and the write permission of the shared
// files. A test usually takes files in by a drop, lets the event loop finish the work, selects a
// row and runs a command. Answers to message boxes have to be queued before the action that shows
// them. A shared file counts as read-only when no write bit is set for owner, group or others; a
// file that cannot be examined counts as not read-only.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

// Helpers that act through the list's viewport and model, so the tests pass along the same path as
// a user's mouse and see what the view is given to paint.
class WindowCommands : public WindowTest {
 protected:
  // Takes the file in through a drop and selects its row as a click would.
  void TakeInAndSelect(const std::string& name) {
    ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile(name)))}));
    Settle();
    // Holds only for the first take-in of a test, since exactly one row is expected. The click has
    // to come after Settle(), because the reload that ends a take-in drops the selection.
    ASSERT_EQ(window().rows().Count(), 1);
    ClickRow(0);
  }
  void ClickRow(int row) {
    IncludeListView* list = window().listView();
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the list itself.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QImage IconOfRow(int row) {
    const QVariant icon = window().listView()->model()->index(row, 0).data(Qt::DecorationRole);
    // Icons cannot be compared by content, so the icon is drawn at 16x16 and the images are
    // compared. A row without an icon gives a null image.
    return icon.value<QIcon>().pixmap(16, 16).toImage();
  }
};

TEST_F(WindowCommands, DroppedFilesAreTakenInMarkedAndListed) {
  OpenWindow();
  const std::string plan = ShareFile("plan.txt", "plan\n");
  const std::string spaced = ShareFile("計画 2.txt", "keikaku\n");
  Qt::DropAction action = Qt::IgnoreAction;
  // Two files in one drop: the second has a space and non-ASCII letters in its name, which must
  // survive in the list, in include.txt and in the work copy's path.
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(plan)),
                          QUrl::fromLocalFile(QString::fromStdString(spaced))},
                         &action));
  EXPECT_EQ(action, Qt::CopyAction);
  Settle();

  EXPECT_TRUE(boxes_.seen.empty());
  ASSERT_EQ(window().rows().Count(), 2);
  EXPECT_EQ(window().listView()->model()->rowCount(), 2);
  EXPECT_EQ(window().listView()->model()->index(1, 0).data().toString(), "計画 2.txt");
  EXPECT_EQ(window().listView()->model()->index(1, 1).data().toString(),
            QString::fromStdString(ShareFolder()));

  const std::string include = ReadFile("include.txt");
  // rfind with position 0 matches only at the start, so this entry must come first in the file:
  // its name on one line, its folder on the next.
  EXPECT_EQ(include.rfind("plan.txt\n" + ShareFolder() + "\n", 0), 0u) << include;
  EXPECT_NE(include.find("計画 2.txt\n" + ShareFolder() + "\n"), std::string::npos) << include;
  for (const std::string& source : {plan, spaced}) {
    // Taking a file in leaves the shared original without write permission, which is what marks it
    // as taken.
    EXPECT_TRUE(IsReadOnly(source)) << source;
  }
  EXPECT_EQ(ReadFile("KUV/計画 2.txt"), "keikaku\n");
  EXPECT_FALSE(IconOfRow(0).isNull());
}

// While a drop is being taken in, a row already taken in looks as it will after the
// reload: its icon in front of its name.
TEST_F(WindowCommands, ARowTakenInShowsItsIconBeforeTheReload) {
  OpenWindow();
  fs::create_directories(ShareFolder() + "folder");
  QImage iconMeanwhile;
  // Runs when the folder's refusal appears, before it is answered. The file came first in the
  // drop, so row 0 already exists while the reload is still to come.
  boxes_.onBox = [&](const SeenBox&) { iconMeanwhile = IconOfRow(0); };
  boxes_.Queue({QMessageBox::Ok});  // the folder's refusal, after the file is in
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("plan.txt"))),
                          QUrl::fromLocalFile(QString::fromStdString(ShareFolder() + "folder"))}));
  Settle();
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_FALSE(iconMeanwhile.isNull());
  EXPECT_EQ(iconMeanwhile, IconOfRow(0)) << "the icon changed at the reload";
}

// The whole list takes drops: a file let go over its header or a scroll bar is taken in
// as one let go over its rows.
class DropOnPartOfTheList : public WindowCommands,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(DropOnPartOfTheList, TakesTheFileIn) {
  OpenWindow();
  IncludeListView* list = window().listView();
  const std::string part = GetParam();
  // The header is a scroll area of its own, so its viewport is the widget under the pointer. From
  // each of these parts DropOver looks upward for the nearest widget that takes drops.
  QWidget* under = part == "header" ? list->header()->viewport()
                   : part == "vertical scroll bar" ? list->verticalScrollBar()
                                                   : list->horizontalScrollBar();
  ASSERT_TRUE(DropOver(under, {QUrl::fromLocalFile(QString::fromStdString(ShareFile("plan.txt")))}));
  Settle();
  EXPECT_TRUE(boxes_.seen.empty());
  EXPECT_EQ(window().rows().Count(), 1);
  EXPECT_EQ(ReadFile("include.txt").rfind("plan.txt\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Parts, DropOnPartOfTheList,
                         ::testing::Values("header", "vertical scroll bar",
                                           "horizontal scroll bar"));

TEST_F(WindowCommands, AFolderDroppedIsRefusedWithItsMessage) {
  OpenWindow();
  fs::create_directories(ShareFolder() + "folder");
  boxes_.Queue({QMessageBox::Ok});
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFolder() + "folder"))}));
  Settle();
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_.seen[0].owner, &window());
  // The refused folder leaves neither a row nor an entry in the include file.
  EXPECT_EQ(window().rows().Count(), 0);
  EXPECT_EQ(ReadFile("include.txt"), "");
}

TEST_F(WindowCommands, ViewAndListKeepOneSelection) {
  // Two entries of three lines each: name, folder and time. They have to be on disk before
  // OpenWindow(), which fills the list from them.
  WriteFile("include.txt", "a.txt\n/s/\n2003/04/01 09:05\nb.txt\n/s/\n2003/04/01 09:06\n");
  WriteFile("KUV/a.txt", "a");
  WriteFile("KUV/b.txt", "b");
  MainWindow& w = OpenWindow();
  // First from view to rows, by a click; then the other way, by Select(). Selecting -1 must clear
  // the view's highlight as well.
  ClickRow(1);
  EXPECT_EQ(w.rows().Selected(), 1);
  w.rows().Select(0);
  const QModelIndexList shown = w.listView()->selectionModel()->selectedRows();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first().row(), 0);
  w.rows().Select(-1);
  EXPECT_TRUE(w.listView()->selectionModel()->selectedRows().isEmpty());
}

// A row that goes leaves no row selected: a second press of the same button finds
// nothing to act on instead of acting on a row the user never chose.
class RemovingARow : public WindowCommands,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(RemovingARow, LeavesNothingSelectedForTheNextPress) {
  MainWindow& w = OpenWindow();
  const char* names[] = {"a.txt", "b.txt", "c.txt", "d.txt"};
  QList<QUrl> urls;
  for (const char* name : names) urls << QUrl::fromLocalFile(QString::fromStdString(ShareFile(name)));
  ASSERT_TRUE(DropOnList(urls));
  Settle();
  ASSERT_EQ(w.rows().Count(), 4);
  // Edited work copies: a return asks nothing, so only the selection can stop it.
  for (const char* name : names) {
    // Only the time is moved, one minute ahead; the content stays what ShareFile wrote.
    fs::last_write_time(std::string("KUV/") + name,
                        fs::file_time_type::clock::now() + std::chrono::minutes(1));
  }
  const bool discarding = std::string(GetParam()) == "discardButton";
  // Taking away row 1 of a, b, c, d leaves a, c, d, so d is then at row 2.
  for (int row : {1, 2}) {  // b inside the list, then d at its end
    boxes_.seen.clear();
    ClickRow(row);
    ASSERT_EQ(w.rows().Selected(), row);
    // Discarding asks before it acts, so its first press uses up one answer. This must be queued
    // ahead of the notice's answer, as answers are given in order.
    if (discarding) boxes_.Queue({QMessageBox::Ok});
    boxes_.Queue({QMessageBox::Ok});  // the notice of the second press
    Button(GetParam())->click();
    // The first press removed the row. If the selection had slid to a neighbour, this press would
    // remove that one too and the count of 2 below would fail.
    Button(GetParam())->click();

    EXPECT_EQ(w.rows().Selected(), -1);
    EXPECT_TRUE(w.listView()->selectionModel()->selectedRows().isEmpty());
    ASSERT_FALSE(boxes_.seen.empty());
    EXPECT_EQ(boxes_.seen.back().text.toStdString(), texts::kNothingSelected);
  }
  ASSERT_EQ(w.rows().Count(), 2);
  EXPECT_EQ(w.rows().Entry(0).fileName, "a.txt");
  EXPECT_EQ(w.rows().Entry(1).fileName, "c.txt");
  for (const char* kept : {"a.txt", "c.txt"}) {
    EXPECT_TRUE(fs::exists(std::string("KUV/") + kept)) << kept;
    // Still read-only means still taken in: neither press touched the files that stay in the list.
    EXPECT_TRUE(IsReadOnly(ShareFolder() + kept)) << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, RemovingARow,
                         ::testing::Values("returnButton", "discardButton"));

TEST_F(WindowCommands, TheReloadAfterATakeInLeavesNothingSelected) {
  MainWindow& w = OpenWindow();
  // Leaves row 0 selected, so the -1 expected below shows that the second take-in cleared it.
  TakeInAndSelect("plan.txt");
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("next.txt")))}));
  Settle();
  ASSERT_EQ(w.rows().Count(), 2);
  EXPECT_EQ(w.rows().Selected(), -1);
  EXPECT_TRUE(w.listView()->selectionModel()->selectedRows().isEmpty());
}

// Every command that acts on the selected row says so when none is.
class NothingSelected : public WindowCommands,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(NothingSelected, CommandShowsTheSelectionNotice) {
  MainWindow& w = OpenWindow();
  boxes_.Queue({QMessageBox::Ok});
  const std::string trigger = GetParam();
  if (trigger == "double-click") {
    QTest::mouseDClick(w.listView()->viewport(), Qt::LeftButton, {},
                       w.listView()->viewport()->rect().center());
    // A double-click's command is queued and runs from the event loop, while a button's click()
    // runs its command before returning.
    Settle();
  } else {
    Button(GetParam())->click();
  }
  ASSERT_EQ(boxes_.seen.size(), 1u);
  const SeenBox& box = boxes_.seen[0];
  EXPECT_EQ(box.text, ToQString(texts::kNothingSelected));
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_EQ(box.title, ApplicationTitle());
  EXPECT_EQ(box.owner, &w);
  EXPECT_TRUE(box.modal);
  // The notice stands in place of the command: nothing was handed to the desktop to open.
  EXPECT_TRUE(Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Triggers, NothingSelected,
                         ::testing::Values("returnButton", "discardButton", "sourceFolderButton",
                                           "openWithButton", "double-click"));

// Discarding asks first; only OK erases the work copy and frees the shared file.
class Discarding : public WindowCommands,
                   public ::testing::WithParamInterface<QMessageBox::StandardButton> {};

TEST_P(Discarding, TheAnswerDecides) {
  OpenWindow();
  TakeInAndSelect("plan.txt");
  const std::string source = ShareFolder() + "plan.txt";
  const bool ok = GetParam() == QMessageBox::Ok;
  // The parameter is the user's answer. With Cancel the work copy, the read-only mark, the row and
  // the include entry must all remain; with OK all four go, hence the checks against ok and !ok.
  boxes_.Queue({GetParam()});
  Button("discardButton")->click();

  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].icon, QMessageBox::Question);
  EXPECT_EQ(boxes_.seen[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
  // Cancel is the default button, so pressing Enter by reflex keeps the work copy.
  EXPECT_EQ(boxes_.seen[0].defaultButton, QMessageBox::Cancel);
  EXPECT_EQ(fs::exists("KUV/plan.txt"), !ok);
  EXPECT_EQ(IsReadOnly(source), !ok);
  EXPECT_EQ(window().rows().Count(), ok ? 0 : 1);
  EXPECT_EQ(ReadFile("include.txt").empty(), ok);
}

INSTANTIATE_TEST_SUITE_P(Answers, Discarding,
                         ::testing::Values(QMessageBox::Ok, QMessageBox::Cancel),
                         [](const auto& info) {
                           // Names the cases by their answer, where GoogleTest would otherwise
                           // number them.
                           return std::string(info.param == QMessageBox::Ok ? "Ok" : "Cancel");
                         });

TEST_F(WindowCommands, ReturnSendsTheEditedWorkCopyBack) {
  OpenWindow();
  TakeInAndSelect("plan.txt");
  WriteFile("KUV/plan.txt", "edited\n");
  // Puts the work copy's time clearly after the take-in; the write just above may come only
  // moments later.
  fs::last_write_time("KUV/plan.txt", fs::file_time_type::clock::now() + std::chrono::minutes(1));
  Button("returnButton")->click();

  // The streamed text is evaluated only when the check fails, that is when there is a box, so
  // seen[0] is not read from an empty vector.
  EXPECT_TRUE(boxes_.seen.empty()) << boxes_.seen[0].text.toStdString();
  EXPECT_EQ(ReadFile(ShareFolder() + "plan.txt"), "edited\n");
  EXPECT_FALSE(fs::exists("KUV/plan.txt"));
  EXPECT_EQ(window().rows().Count(), 0);
  EXPECT_EQ(ReadFile("include.txt"), "");
}

// Closing the window after a save that failed saves once more; when that fails too, the
// window says what the include file still holds before it goes.
TEST_F(WindowCommands, ClosingAfterAFailedSaveSaysWhatTheFileStillHolds) {
  OpenWindow();
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("a.txt"))),
                          QUrl::fromLocalFile(QString::fromStdString(ShareFile("b.txt")))}));
  Settle();
  ASSERT_EQ(window().rows().Count(), 2);
  ClickRow(0);
  const std::string name = window().rows().Entry(0).fileName;
  fs::last_write_time("KUV/" + name, fs::file_time_type::clock::now() + std::chrono::minutes(1));
  // Makes writes to .include.txt.tmp fail as on a full disk. It has to be in place before the
  // return and last until the close, since both try to save.
  ruduvive::testing::FailCall full(ruduvive::testing::Calls().write, 0,
                                   ruduvive::testing::Calls().diskFull, ".include.txt.tmp");
  // One answer for the box after the return's failed save, one for the box at closing; the checks
  // below look at the second.
  boxes_.Queue({QMessageBox::Ok, QMessageBox::Ok});

  Button("returnButton")->click();
  Button("closeButton")->click();

  ASSERT_EQ(boxes_.seen.size(), 2u);
  EXPECT_EQ(boxes_.seen[1].icon, QMessageBox::Critical);
  EXPECT_TRUE(boxes_.seen[1].text.contains(ToQString(texts::kIncludeFileRowsLeftAtEnd)))
      << boxes_.seen[1].text.toStdString();
  // The failed save is reported but does not keep the window open.
  EXPECT_FALSE(window().isVisible());
}

TEST_F(WindowCommands, DoubleClickOpensTheWorkCopyAndMinimises) {
  MainWindow& w = OpenWindow();
  TakeInAndSelect("plan.txt");
  IncludeListView* list = w.listView();
  // Aims at the second column, so the row opens from a cell other than its name too.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     list->visualRect(list->model()->index(0, 1)).center());
  Settle();
  // The recording program runs on its own, so its entry may arrive after Settle() has returned.
  ASSERT_TRUE(WaitUntil([&] { return !Opened().empty(); }));
  // The path as the user knows it: editors show it in their titles and recent lists.
  EXPECT_EQ(Opened().front(), (fs::canonical(folder_.path()) / "KUV" / "plan.txt").string());
  EXPECT_TRUE(w.isMinimized());
}

// A request counts as accepted only when a program was found and started for it.
class WorkCopyThatWillNotOpen : public WindowCommands,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkCopyThatWillNotOpen, IsReportedAndTheWindowStays) {
  MainWindow& w = OpenWindow();
  const std::string why = GetParam();
  // For "gone" the type has a program but the file is deleted below; for the other case the file
  // is there but nothing on the test desktop opens a picture.
  TakeInAndSelect(why == "gone" ? "plan.txt" : "picture.png");
  const std::string name = w.rows().Entry(0).fileName;
  if (why == "gone") fs::remove("KUV/" + name);
  boxes_.Queue({QMessageBox::Ok});
  // Near the lower right corner, away from the single row: the command acts on the selected row,
  // not on what lies under the pointer.
  QTest::mouseDClick(w.listView()->viewport(), Qt::LeftButton, {},
                     w.listView()->viewport()->rect().bottomRight() - QPoint(5, 5));
  Settle();
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].icon, QMessageBox::Critical);
  // The message gives the path relative to the working folder, for example ./KUV/plan.txt.
  EXPECT_EQ(boxes_.seen[0].text.toStdString(),
            texts::open_commands::WorkCopyWontOpen("./KUV/" + name));
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, WorkCopyThatWillNotOpen,
                         ::testing::Values("gone", "no program for its type"),
                         [](const auto& info) {
                           // GoogleTest takes no spaces in the name of a case, so the parameter's
                           // words cannot serve as they are.
                           return std::string(info.param) == "gone" ? "Gone" : "NoProgram";
                         });

TEST_F(WindowCommands, FolderButtonsOpenTheirFolders) {
  MainWindow& w = OpenWindow();
  TakeInAndSelect("plan.txt");
  Button("sourceFolderButton")->click();
  // Waits for the first entry before the second button is pressed; otherwise the order of the two
  // recorded paths would not be certain.
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 1; }));
  // Opening a folder minimises the window. Showing it again makes the last check speak for the
  // second button.
  w.showNormal();
  Button("backupFolderButton")->click();
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 2; }));
  // Compares the folders themselves and not their spelling, since ShareFolder() ends with a slash.
  EXPECT_TRUE(fs::equivalent(Opened()[0], ShareFolder())) << Opened()[0];
  EXPECT_TRUE(fs::equivalent(Opened()[1], folder_.path() / "KUV" / "BACKUP")) << Opened()[1];
  EXPECT_TRUE(w.isMinimized());
}

TEST_F(WindowCommands, OpenWithWithoutAPortalSaysTheFileWillNotOpen) {
  MainWindow& w = OpenWindow();
  TakeInAndSelect("plan.txt");
  bool minimisedWhenTold = false;
  boxes_.Queue({QMessageBox::Ok});
  // Notes the state at the moment the box appears, because the order matters here: the window is
  // minimised first and the failure told afterwards.
  boxes_.onBox = [&](const SeenBox&) { minimisedWhenTold = w.isMinimized(); };
  Button("openWithButton")->click();
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_.seen[0].text,
            ToQString(texts::open_commands::ChooserWontStart("plan.txt")));
  EXPECT_TRUE(minimisedWhenTold);
}

TEST_F(WindowCommands, RowWithoutItsWorkCopyBeepsAndShowsTheStandIn) {
  OpenWindow();
  TakeInAndSelect("plan.txt");
  fs::remove("KUV/plan.txt");
  std::vector<std::pair<unsigned, unsigned>> beeps;
  // Takes the place of the real tone and records pitch and length. It must be set before the
  // reload, which is when the missing work copy is noticed.
  window().icons().tone = [&](unsigned hertz, unsigned ms) { beeps.emplace_back(hertz, ms); };
  window().dropListCtrl().LoadIncludeList();
  // Exactly one beep, 500 Hz for 1000 ms, for the one row without its work copy.
  EXPECT_EQ(beeps, (std::vector<std::pair<unsigned, unsigned>>{{500, 1000}}));
  EXPECT_EQ(IconOfRow(0), FileIconList::StandIn().pixmap(16, 16).toImage());
}

TEST(FileIcons, WithoutAThemeAFileStillGetsAPicture) {
  // With neither the theme nor its fallback to be found, the icon has to come from the pictures
  // built into the program.
  QIcon::setThemeName(QStringLiteral("no-such-theme"));
  QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
  const QImage icon = IconForFile(QStringLiteral("/tmp/notes.txt")).pixmap(16, 16).toImage();
  EXPECT_EQ(icon, QIcon(QStringLiteral(":/pictures/file-text.png")).pixmap(16, 16).toImage());
  // For an ending such as .bin it is enough that some picture comes back; which one is left open.
  EXPECT_FALSE(IconForFile(QStringLiteral("/tmp/x.bin")).pixmap(16, 16).isNull());
}

}  // namespace
}  // namespace ruduvive::qt::testing
