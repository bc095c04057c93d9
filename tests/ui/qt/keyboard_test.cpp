// The desk from the keyboard alone: the row's context menu from the menu key and
// Shift+F10, each of its entries chosen in the menu, the list's own keys, the buttons'
// access keys, Enter closing the desk, and the focus shown on the list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>

#include "ops/texts/discard_file_texts.h"
#include "ops/texts/open_commands_texts.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/selection_texts.h"
#include "ops/texts/window_texts.h"
#include "ui/qt/include_list_view.h"
#include "ui/qt/qt_text.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::WriteFile;

class Keyboard : public WindowTest {
 protected:
  // The window with plan.txt taken in and selected, the focus on the list.
  void OneRowSelectedInTheFocusedList() {
    OpenWindow();
    ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("plan.txt")))}));
    Settle();
    ASSERT_EQ(window().rows().Count(), 1);
    window().rows().Select(0);
    FocusList();
  }

  void FocusList() {
    window().activateWindow();
    window().listView()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return window().listView()->hasFocus(); }));
  }

  // Presses the keys on the list; `onMenu` is handed the menu that opened, open.
  void PressForMenu(Qt::Key key, Qt::KeyboardModifiers modifiers,
                    const std::function<void(QMenu*)>& onMenu) {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        watcher.stop();
        onMenu(popup);
      }
    });
    watcher.start(20);
    QTest::keyClick(window().listView(), key, modifiers);
  }

  // The menu that the keys open, closed again without a choice.
  QMenu* MenuFrom(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMenu* shown = nullptr;
    PressForMenu(key, modifiers, [&](QMenu* menu) {
      shown = menu;
      menu->close();
    });
    return shown;
  }

  // Opens the row's menu with the menu key and chooses the entry as the user does: the
  // arrow keys' way to it, then Enter.
  void ChooseFromRowMenu(const char* entry) {
    bool chosen = false;
    PressForMenu(Qt::Key_Menu, Qt::NoModifier, [&](QMenu* menu) {
      QAction* action = menu->findChild<QAction*>(QLatin1String(entry));
      ASSERT_NE(action, nullptr) << entry;
      menu->setActiveAction(action);
      chosen = true;
      QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen) << entry;
  }
};

class MenuKeys : public Keyboard,
                 public ::testing::WithParamInterface<std::pair<Qt::Key, Qt::KeyboardModifier>> {};

TEST_P(MenuKeys, OnTheSelectedRowOpenTheRowsMenuWhichEndsWithAbout) {
  OneRowSelectedInTheFocusedList();
  QMenu* menu = MenuFrom(GetParam().first, GetParam().second);
  ASSERT_EQ(menu, window().rowMenu());

  QStringList entries;
  for (QAction* action : menu->actions()) {
    entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  }
  EXPECT_EQ(entries, (QStringList{"openAction", "openWithAction", "sourceFolderAction", "-",
                                  "returnAction", "discardAction", "restoreAction", "-",
                                  "rowAboutAction"}));
  const QList<QAction*> actions = menu->actions();
  EXPECT_EQ(actions[0]->text(), ToQString(texts::WithAccessKey(texts::kOpenEntry)));
  EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(actions[5]->text(), ToQString(texts::WithAccessKey(texts::kDiscardName)));
  EXPECT_EQ(actions[5]->shortcut(), QKeySequence(QKeySequence::Delete));
  EXPECT_EQ(actions[6]->text(), ToQString(texts::restore::kMenuEntry));
  EXPECT_EQ(actions.last()->text(), ToQString(texts::kAboutMenuEntry));
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys,
                         ::testing::Values(std::pair{Qt::Key_Menu, Qt::NoModifier},
                                           std::pair{Qt::Key_F10, Qt::ShiftModifier}),
                         [](const auto& info) {
                           return std::string(info.param.first == Qt::Key_Menu ? "MenuKey"
                                                                               : "ShiftF10");
                         });

// Without a row the window's own menu opens, as anywhere else in the window; the row the
// list's focus is on counts as chosen.
TEST_F(Keyboard, TheMenuKeyWithoutARowOpensTheWindowsMenuAndSelectsTheCurrentRow) {
  OpenWindow();
  FocusList();
  EXPECT_EQ(MenuFrom(Qt::Key_Menu), window().findChild<QMenu*>("windowMenu"));

  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(ShareFile("plan.txt")))}));
  Settle();
  window().rows().Select(-1);
  FocusList();
  IncludeListView* list = window().listView();
  list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                          QItemSelectionModel::NoUpdate);
  EXPECT_EQ(MenuFrom(Qt::Key_Menu), window().rowMenu());
  EXPECT_EQ(window().rows().Selected(), 0);
}

// Each entry chosen in the menu runs its command on the row, which stays until the
// return at the end.
TEST_F(Keyboard, EachEntryOfTheRowsMenuRunsItsCommand) {
  OneRowSelectedInTheFocusedList();
  const std::string workCopy = (fs::canonical(folder_.path()) / "KUV" / "plan.txt").string();
  auto again = [&] {
    window().showNormal();
    window().rows().Select(0);
    FocusList();
  };

  ChooseFromRowMenu("openAction");
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 1; }));
  EXPECT_EQ(Opened().back(), workCopy);

  again();
  ChooseFromRowMenu("sourceFolderAction");
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 2; }));
  EXPECT_TRUE(fs::equivalent(Opened().back(), ShareFolder())) << Opened().back();

  const struct {
    const char* entry;
    QMessageBox::StandardButton answer;
    std::string text;
  } boxed[] = {
      {"openWithAction", QMessageBox::Ok, texts::open_commands::ChooserWontStart("plan.txt")},
      {"restoreAction", QMessageBox::Ok, texts::restore::NoSnapshots("plan.txt")},
      {"discardAction", QMessageBox::Cancel, texts::discard_file::ConfirmErase("plan.txt")},
  };
  for (const auto& expected : boxed) {
    SCOPED_TRACE(expected.entry);
    again();
    boxes_.seen.clear();
    boxes_.Queue({expected.answer});
    ChooseFromRowMenu(expected.entry);
    ASSERT_EQ(boxes_.seen.size(), 1u);
    EXPECT_EQ(boxes_.seen[0].text, ToQString(expected.text));
  }
  EXPECT_EQ(window().rows().Count(), 1);

  again();
  int aboutBoxes = 0;
  boxes_.onDialog = [&](QDialog* dialog) {
    aboutBoxes += dialog->objectName() == QLatin1String("aboutBox");
    dialog->reject();
  };
  ChooseFromRowMenu("rowAboutAction");
  EXPECT_EQ(aboutBoxes, 1);

  again();
  WriteFile("KUV/plan.txt", "edited\n");
  fs::last_write_time("KUV/plan.txt", fs::file_time_type::clock::now() + std::chrono::minutes(1));
  boxes_.seen.clear();
  ChooseFromRowMenu("returnAction");
  EXPECT_TRUE(boxes_.seen.empty());
  EXPECT_EQ(window().rows().Count(), 0);
  EXPECT_EQ(ruduvive::testing::ReadFile(ShareFolder() + "plan.txt"), "edited\n");
}

// Ctrl+O and Delete act on the selected row while the list has the focus; Enter still
// closes the desk from the list, as its default button.
TEST_F(Keyboard, TheListsKeysOpenAndDiscardAndEnterStillCloses) {
  OneRowSelectedInTheFocusedList();
  QTest::keyClick(window().listView(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 1; }));

  window().showNormal();
  FocusList();
  boxes_.Queue({QMessageBox::Cancel});
  QTest::keyClick(window().listView(), Qt::Key_Delete);
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].text, ToQString(texts::discard_file::ConfirmErase("plan.txt")));

  FocusList();
  QTest::keyClick(window().listView(), Qt::Key_Return);
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(Opened().size(), 1u) << "Enter opens nothing";
}

// Alt with a button's access key presses it from anywhere in the window.
TEST_F(Keyboard, AccessKeysPressThePictureButtons) {
  OpenWindow();
  FocusList();
  const char keys[] = {'R', 'D', 'F', 'W'};
  boxes_.Queue({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
  // A shortcut presses its button as a click would show, and lets it go a moment later.
  for (char key : keys) {
    const std::size_t before = boxes_.seen.size();
    FocusList();  // the closed box leaves the activation elsewhere
    QTest::keyClick(window().listView(), static_cast<Qt::Key>(key), Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return boxes_.seen.size() > before; })) << key;
  }
  ASSERT_EQ(boxes_.seen.size(), 4u);
  for (const SeenBox& box : boxes_.seen) EXPECT_EQ(box.text, ToQString(texts::kNothingSelected));

  FocusList();
  QTest::keyClick(window().listView(), Qt::Key_B, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return Opened().size() == 1; }));
  EXPECT_TRUE(fs::equivalent(Opened()[0], folder_.path() / "KUV" / "BACKUP")) << Opened()[0];
}

// The selection looks the same with and without the focus: a frame in the selection's
// colour shows that the list has it.
TEST_F(Keyboard, TheListShowsWhenItHasTheFocus) {
  OneRowSelectedInTheFocusedList();
  IncludeListView* list = window().listView();
  const QColor cue = list->palette().color(QPalette::Active, QPalette::Highlight);
  const QPoint edge(0, list->viewport()->height() / 2);
  EXPECT_EQ(list->viewport()->grab().toImage().pixelColor(edge), cue);

  window().findChild<QPushButton*>("closeButton")->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitUntil([&] { return !list->hasFocus(); }));
  EXPECT_NE(list->viewport()->grab().toImage().pixelColor(edge), cue);
}

}  // namespace
}  // namespace ruduvive::qt::testing
