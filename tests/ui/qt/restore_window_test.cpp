// Restoring from a backup in the desktop window: the row's context menu, the dialog of
// its snapshots, and the version brought back into the work copy.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "ops/texts/restore_texts.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "ui/qt/include_list_view.h"
#include "ui/qt/qt_text.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::ReadFile;
using ruduvive::testing::WriteFile;
namespace text = texts::restore;

// Checks that an earlier version of a shared file can be brought back into its work copy through
// the window, and that cancelling changes nothing. The fixture takes one file in, edits its work
// copy and lays down two snapshots. The first test reaches the dialog's action through the row's
// menu, answers the dialog and the question after it, and reads both files back. Menus and dialogs
// hold up their caller, so a timer or a handler must be set before the call that opens them.
class RestoreWindow : public WindowTest {
 protected:
  // plan.txt taken in and edited, with two snapshots of its source: "v1", then "v2".
  void TakenInWithSnapshots() {
    const std::string source = ShareFile("plan.txt", "taken in");
    ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(source))}));
    Settle();
    ASSERT_EQ(window().rows().Count(), 1);
    // Differs from "taken in", "v1" and "v2", so the content read at the end tells which version
    // the work copy holds.
    WriteFile("KUV/plan.txt", "edit");
    for (const char* version : {"v1", "v2"}) {
      // The same staging file is overwritten on each pass, so the first snapshot must hold its own
      // copy of "v1" by the time "v2" is written.
      WriteFile("staged", version);
      Snapshot taken = BeginBackupSnapshot(SnapshotKind::BeforeReturn, "plan.txt", source);
      CFileTool tool;
      ASSERT_TRUE(CopyIntoSnapshot(tool, taken.folder, "plan.txt", "staged"));
    }
  }

  // Right-clicks the list at `point`; the menu that opened, closed again.
  QMenu* RightClickList(const QPoint& point) {
    // Stays null when no menu opened, so a comparison with a real menu fails. The pointer is meant
    // for comparison only, as the menu is closed by then.
    QMenu* shown = nullptr;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        shown = popup;
        popup->close();
      }
    });
    // Must start before the event is sent: the menu keeps sendEvent from returning, and only this
    // timer closes it. It repeats every 20 ms, so a tick before the menu is up does no harm.
    closer.start(20);
    QWidget* viewport = window().listView()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &click);
    return shown;
  }
};

TEST_F(RestoreWindow, TheRowsMenuOpensTheDialogAndTheChosenVersionComesBack) {
  OpenWindow();
  TakenInWithSnapshots();
  IncludeListView* list = window().listView();
  // Clears the selection first, so the 0 expected after the right-click can only come from the
  // click itself.
  window().rows().Select(-1);

  // Over the row: its menu, the row selected; below the rows: the window's menu.
  EXPECT_EQ(RightClickList(list->visualRect(list->model()->index(0, 0)).center()),
            window().rowMenu());
  EXPECT_EQ(window().rows().Selected(), 0);
  // Three pixels above the bottom edge; with a single row in the list that point lies under the
  // rows.
  EXPECT_EQ(RightClickList(QPoint(5, list->viewport()->height() - 3)),
            window().findChild<QMenu*>("windowMenu"));

  QAction* restore = window().rowMenu()->findChild<QAction*>("restoreAction");
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->text(), ToQString(text::kMenuEntry));
  int dialogs = 0;
  boxes_.onDialog = [&](QDialog* dialog) {
    ++dialogs;
    auto* snapshots = dialog->findChild<QTreeWidget*>("snapshotList");
    auto* restoreButton = dialog->findChild<QPushButton*>("restoreButton");
    ASSERT_NE(snapshots, nullptr);
    ASSERT_EQ(snapshots->topLevelItemCount(), 2);
    EXPECT_EQ(snapshots->topLevelItem(0)->text(1), ToQString(text::kBeforeReturn));
    EXPECT_EQ(snapshots->topLevelItem(1)->text(2), QStringLiteral("2 バイト"));
    EXPECT_TRUE(dialog->findChild<QPushButton*>("cancelButton")->isDefault());
    EXPECT_FALSE(restoreButton->isEnabled());
    // The list runs from newest to oldest, so index 1 is "v1", the version the work copy must hold
    // afterwards.
    snapshots->setCurrentItem(snapshots->topLevelItem(1));  // the older one
    EXPECT_TRUE(restoreButton->isEnabled());
    QTest::mouseClick(restoreButton, Qt::LeftButton);
  };
  // Answers the question that follows the restore button. It is queued ahead because trigger()
  // returns only when dialog and question are done.
  boxes_.Queue({QMessageBox::Ok});

  restore->trigger();

  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].icon, QMessageBox::Question);
  EXPECT_EQ(ReadFile("KUV/plan.txt"), "v1");
  // Restoring writes to the work copy alone; the shared file keeps the content it was taken in
  // with.
  EXPECT_EQ(ReadFile(ShareFolder() + "plan.txt"), "taken in");
}

TEST_F(RestoreWindow, CancellingTheDialogLeavesTheWorkCopy) {
  OpenWindow();
  TakenInWithSnapshots();
  window().rows().Select(0);
  boxes_.onDialog = [](QDialog* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
  };

  window().rowMenu()->findChild<QAction*>("restoreAction")->trigger();

  // No question follows a cancelled dialog, and none was queued for.
  EXPECT_TRUE(boxes_.seen.empty());
  EXPECT_EQ(ReadFile("KUV/plan.txt"), "edit");
}

}  // namespace
}  // namespace ruduvive::qt::testing
