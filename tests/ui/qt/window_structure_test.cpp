// The main window as it stands after start: its frame, controls, texts, columns, tab
// order, focus, clock, the About box and where drops are taken.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTest>

#include "ops/filer_dlg.h"
#include "ops/texts/window_texts.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/include_list_model.h"
#include "ui/qt/dropped_local_files.h"
#include "ui/qt/include_list_view.h"
#include "ui/qt/qt_text.h"
#include "window_fixture.h"

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::WriteFile;

// Checks the main window as it stands once opened, mostly through Qt's own view of it: object
// names, geometry, palette, focus chain and rendered pixels. A test first writes the files its
// list is to show, then calls OpenWindow, and from there finds controls by object name, so
// renaming an object in the window breaks lookups here. Expected texts and places come from the
// same constants the program has in its headers, and places are converted from dialog units with
// the window's own font. Boxes and menus that would block are closed from within, by a handler or
// a timer set before they open. The last test needs no window and feeds URLs straight to the drop
// filter.
class WindowStructure : public WindowTest {};

TEST_F(WindowStructure, IsAFixedTopmostWindowOfItsOwnInDialogUnits) {
  MainWindow& w = OpenWindow();
  EXPECT_EQ(w.windowTitle(), ToQString(texts::kWindowCaption));
  const Qt::WindowFlags flags = w.windowFlags();
  // The type bits are compared for equality because Qt::Dialog and Qt::Tool contain the Qt::Window
  // bit as well; testing for that bit alone would let either of them pass.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a window with its own task-bar entry";
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  // A dialog unit scales with the font, so the expected size is worked out from the font the
  // window really uses and not from a pixel count that holds on one machine only.
  const DialogUnits units(w.font());
  EXPECT_EQ(w.size(), units.ToPixels(kDeskSize));
  // With the minimum and the maximum both equal to the size, the window cannot be resized, by the
  // user or by a layout.
  EXPECT_EQ(w.minimumSize(), w.size());
  EXPECT_EQ(w.maximumSize(), w.size());

  EXPECT_EQ(QFontInfo(w.font()).pointSize(), 9);
  EXPECT_TRUE(QFontMetrics(w.font()).inFontUcs4(U'取')) << "the font must hold Japanese";
}

// A control's object name with its expected place in dialog units; ToPixels turns the place into
// the rectangle that geometry() is compared with.
struct Place {
  const char* name;
  DialogPlace units;
};

// The places are those of dialog 102, which the Windows window's test reads back.
TEST_F(WindowStructure, ControlsStandWhereTheTemplatePutsThem) {
  MainWindow& w = OpenWindow();
  const DialogUnits units(w.font());
  const Place places[] = {
      {"closeButton", kClosePlace},       {"includeList", kListPlace},
      {"returnButton", kReturnPlace},     {"discardButton", kDiscardPlace},
      {"sourceFolderButton", kSourceFolderPlace}, {"backupFolderButton", kBackupFolderPlace},
      {"openWithButton", kOpenWithPlace}, {"aboutButton", kAboutPlace},
  };
  for (const Place& place : places) {
    auto* control = w.findChild<QWidget*>(QLatin1String(place.name));
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), units.ToPixels(place.units)) << place.name;
  }
  // The clock keeps its place and right edge and may grow to the left for its text.
  auto* clock = w.findChild<QLineEdit*>("clock");
  const QRect template_ = units.ToPixels(kClockPlace);
  EXPECT_EQ(clock->geometry().top(), template_.top());
  EXPECT_EQ(clock->geometry().height(), template_.height());
  // QRect::right() is left + width - 1, the last column inside. Both sides use it, so the edges
  // compare exactly, and in the check against the About button below "greater than" means that the
  // two share no column of pixels.
  EXPECT_EQ(clock->geometry().right(), template_.right());
  EXPECT_GE(clock->geometry().width(), template_.width());
  EXPECT_GT(clock->geometry().left(), w.findChild<QWidget*>("aboutButton")->geometry().right());
}

TEST_F(WindowStructure, ButtonsShowTheirPicturesAndTooltips) {
  MainWindow& w = OpenWindow();
  const struct {
    const char* name;
    std::string_view tip;
    const texts::ControlName& label;
    const char* tipKeys;
  } buttons[] = {
      {"returnButton", texts::kTipReturn, texts::kReturnName, " (Alt+R)"},
      {"discardButton", texts::kTipDiscard, texts::kDiscardName, " (Alt+D)"},
      {"sourceFolderButton", texts::kTipSourceFolder, texts::kSourceFolderName, " (Alt+F)"},
      {"backupFolderButton", texts::kTipBackupFolder, texts::kBackupFolderName, " (Alt+B)"},
      {"openWithButton", texts::kTipOpenWith, texts::kOpenWithName, " (Alt+W)"},
      {"aboutButton", texts::kTipAbout, texts::kAboutName, " (Alt+A)"},
  };
  QSet<QString> names;
  for (const auto& expected : buttons) {
    QPushButton* button = Button(expected.name);
    ASSERT_NE(button, nullptr);
    // The description, then the keys that press the button.
    EXPECT_EQ(button->toolTip(), ToQString(expected.tip) + QLatin1String(expected.tipKeys))
        << expected.name;
    EXPECT_EQ(button->accessibleName(), ToQString(expected.label.name)) << expected.name;
    EXPECT_EQ(button->accessibleDescription(), ToQString(expected.tip)) << expected.name;
    EXPECT_EQ(button->shortcut(),
              QKeySequence(QLatin1String("Alt+") + QChar(expected.label.accessKey)));
    // A set drops duplicates, so its size after the loop equals the number of buttons only if no
    // two have the same accessible name.
    names.insert(button->accessibleName());
    EXPECT_TRUE(button->text().isEmpty()) << expected.name;
    EXPECT_EQ(button->iconSize(), QSize(48, 48));
    // A picture that really has pixels (resources linked into a library can come out
    // empty while the icon still claims to exist).
    const QImage picture = button->icon().pixmap(48, 48).toImage();
    // This has to stop the test on a mismatch: the loops below read 48 by 48 pixels and would run
    // outside a smaller or null image.
    ASSERT_EQ(picture.size(), QSize(48, 48)) << expected.name;
    // A picture that is wholly transparent or of one flat colour leaves a single value in the set;
    // a drawn one leaves at least two.
    QSet<QRgb> colours;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) colours.insert(picture.pixel(x, y));
    EXPECT_GE(colours.size(), 2) << expected.name << " is blank";
  }
  QPushButton* close = Button("closeButton");
  EXPECT_EQ(close->text(), ToQString(texts::kCloseButton));
  EXPECT_TRUE(close->isDefault());

  EXPECT_EQ(names.size(), 6) << "every button has a name of its own";

  const QString listTip = w.findChild<QWidget*>("includeList")->toolTip();
  EXPECT_EQ(listTip, ToQString(texts::kTipListDrag) + ToQString(texts::kTipListOpen));
  EXPECT_FALSE(listTip.contains(u'\n'));
  EXPECT_EQ(w.listView()->accessibleName(), ToQString(texts::kListName));
  EXPECT_EQ(w.listView()->accessibleDescription(), listTip);
  EXPECT_EQ(w.findChild<QWidget*>("clock")->accessibleName(), ToQString(texts::kClockName));
}

// Enter runs the button that has the focus: the picture buttons and the close button
// show it with a ring in the selection's colour, not a faint tint.
TEST_F(WindowStructure, TheFocusedButtonShowsAPlainRing) {
  MainWindow& w = OpenWindow();
  // A widget reports hasFocus() only while its window is the active one, and the cue colour below
  // is taken from the palette's Active group, so the window must be active before anything is
  // drawn.
  QApplication::setActiveWindow(&w);
  const QColor cue = w.palette().color(QPalette::Active, QPalette::Highlight);
  // Draws the button and counts the pixels of exactly the cue colour along two rows, y = 4 and y =
  // height - 5, from x = 4 to width - 5. A tint mixed from the cue is a different colour and adds
  // nothing.
  auto ringPixels = [&](QPushButton* button) {
    const QImage image = button->grab().toImage();
    const int at = 3 + 1;  // inside the ring's two pixels
    int count = 0;
    for (int x = at; x < image.width() - at; ++x) {
      count += image.pixelColor(x, at) == cue;
      count += image.pixelColor(x, image.height() - 1 - at) == cue;
    }
    return count;
  };
  for (const char* name : {"closeButton", "returnButton", "discardButton", "sourceFolderButton",
                           "backupFolderButton", "openWithButton", "aboutButton"}) {
    QPushButton* button = Button(name);
    // The close button has the focus from the start, so the focus is moved to the list first;
    // otherwise its "before" picture would already hold the ring and the difference would be
    // nought.
    w.listView()->setFocus(Qt::TabFocusReason);
    const int before = ringPixels(button);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus()) << name;
    const int after = ringPixels(button);
    // Most of the ring's top and bottom edges, where before there were none.
    EXPECT_GE(after, before + 2 * (button->width() - 12)) << name;
  }
}

TEST_F(WindowStructure, ListHasThreeFixedColumnsAndIsNeverSorted) {
  // Each entry takes three lines: name, folder, time. "b.txt" stands before "a.txt" on purpose, so
  // that an ascending sort by name would swap the rows and be noticed.
  WriteFile("include.txt", "b.txt\n/s/\n2003/04/01 09:05\na.txt\n/s/\n2003/04/02 10:00\n");
  WriteFile("KUV/a.txt", "a");
  WriteFile("KUV/b.txt", "b");
  MainWindow& w = OpenWindow();
  IncludeListView* list = w.listView();
  QHeaderView* header = list->header();
  ASSERT_EQ(list->model()->columnCount(), 3);
  const int widths[] = {100, 525, 105};
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(),
              ToQString(texts::kColumnTitles[column]));
  }
  // The time column may grow for the whole time in a wider font; the source folder
  // gives way where the list cannot hold all three.
  EXPECT_EQ(header->sectionSize(0), widths[0]);
  // The upper bound here and the lower bound on the time column work together with the sum below:
  // in a viewport 730 pixels wide, a time column grown from 105 to 125 leaves 505 for the folder.
  EXPECT_LE(header->sectionSize(1), widths[1]);
  EXPECT_GE(header->sectionSize(2), widths[2]);
  EXPECT_LE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
            list->viewport()->width())
      << "the time column runs off the list";
  const QString time = list->model()->index(1, 2).data().toString();
  // At least 8 pixels of the column must stay free beside the text, so a column of 105 pixels may
  // hold a time of up to 97.
  EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(time), header->sectionSize(2) - 8);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(list->rootIsDecorated());

  // The click goes to the header's viewport because a QHeaderView is a scroll area and takes its
  // mouse events there. Row order is read again afterwards to show that the click sorted nothing.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionPosition(0) + 5, header->height() / 2));
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "b.txt");
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "a.txt");
  EXPECT_EQ(list->model()->index(1, 2).data().toString(), "2003/04/02 10:00");
}

// A name or folder that its column cuts short shows whole in the tooltip over it; over
// a whole one, and off the rows, the list's own tooltip.
TEST_F(WindowStructure, LongNamesAndFoldersShowWholeInATooltip) {
  // Long enough to be cut in usual fonts: 124 characters with the ending in a column of 100
  // pixels, and 158 for the folder in one of at most 525, where letters wider than about 3.3
  // pixels already overflow.
  const std::string longName(120, 'n');
  const std::string longFolder = "/share/" + std::string(150, 'f') + "/";
  WriteFile("include.txt", longName + ".txt\n" + longFolder + "\n2003/04/01 09:05\n" +
                               "a.txt\n/s/\n2003/04/02 10:00\n");
  MainWindow& w = OpenWindow();
  IncludeListView* list = w.listView();
  // visualRect gives viewport coordinates, which is also what ToolTipAt is given for the point
  // near the bottom edge, below both rows.
  auto tipOver = [&](int row, int column) {
    return list->ToolTipAt(list->visualRect(list->model()->index(row, column)).center());
  };
  EXPECT_EQ(tipOver(0, 0), QString::fromStdString(longName + ".txt"));
  EXPECT_EQ(tipOver(0, 1), QString::fromStdString(longFolder));
  EXPECT_EQ(tipOver(1, 0), IncludeListModel::ToolTip());
  EXPECT_EQ(tipOver(1, 1), IncludeListModel::ToolTip());
  EXPECT_EQ(tipOver(1, 2), IncludeListModel::ToolTip());
  EXPECT_EQ(list->ToolTipAt(QPoint(5, list->viewport()->height() - 3)), IncludeListModel::ToolTip());
}

TEST_F(WindowStructure, TabOrderFollowsTheTemplateAndFocusStartsOnClose) {
  MainWindow& w = OpenWindow();
  EXPECT_EQ(w.focusWidget(), Button("closeButton"));

  QStringList order;
  QWidget* at = Button("closeButton");
  // The focus chain is a ring that also holds widgets Tab skips, hence the filter on the focus
  // policy. The test stands at the end of the loop because the walk starts on the very widget that
  // ends it.
  do {
    if (at->focusPolicy() & Qt::TabFocus) order << at->objectName();
    at = at->nextInFocusChain();
  } while (at != Button("closeButton"));
  EXPECT_EQ(order, QStringList({"closeButton", "includeList", "returnButton", "discardButton",
                                "sourceFolderButton", "backupFolderButton", "openWithButton",
                                "aboutButton", "teamList"}));
}

class WindowClosing : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(WindowClosing, KeyRightAfterStartClosesTheWindow) {
  MainWindow& w = OpenWindow();
  // The key goes to the widget with the focus, the close button after start. keyClick sends press
  // and release, and Space needs both, since a push button clicks when Space is let go.
  QTest::keyClick(w.focusWidget(), GetParam());
  EXPECT_FALSE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowClosing,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                           Qt::Key_Space),
                         [](const auto& info) {
                           // Names each case after its key, such as Return or Esc. GoogleTest
                           // takes only letters, digits and underscores here, and the names must
                           // differ, so a key added to the list must yield such a name.
                           return QKeySequence(info.param).toString().toStdString();
                         });

TEST_F(WindowStructure, ClockIsEmptyUntilItsFirstTickThenShowsTheLocalTime) {
  MainWindow& w = OpenWindow();
  auto* clock = w.findChild<QLineEdit*>("clock");
  EXPECT_TRUE(clock->text().isEmpty());
  EXPECT_TRUE(clock->isReadOnly());
  EXPECT_EQ(clock->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(clock->isEnabled()) << "its text can be neither selected nor changed";

  // The shown time is bracketed by two readings: before 12:00:00, a tick at 12:00:01, after
  // 12:00:01. The clock was still empty just above, so its first text cannot be older than
  // `before`, and no event loop runs between `after` and reading the text, so no later tick can
  // slip in.
  const QString before = ToQString(CFilerDlg::ClockText());
  ASSERT_TRUE(WaitUntil([&] { return !clock->text().isEmpty(); }));
  const QString after = ToQString(CFilerDlg::ClockText());
  const QString shown = clock->text();
  EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(shown).hasMatch())
      << shown.toStdString();
  EXPECT_GE(shown, before);  // the fixed-width form sorts as time does
  EXPECT_LE(shown, after);
}

TEST_F(WindowStructure, ClockShowsItsWholeTextInAnyDigits) {
  MainWindow& w = OpenWindow();
  auto* clock = w.findChild<QLineEdit*>("clock");
  const QFontMetrics metrics(clock->font());
  for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
    // Built anew on each pass because the replacement uses up the zeros: for 7 it becomes
    // "7777/77/77 77:77:77". In a font whose digits differ in width, the widest one decides
    // whether the clock fits.
    QString text = QStringLiteral("0000/00/00 00:00:00");
    text.replace(u'0', digit);
    clock->setText(text);
    // A line edit keeps two pixels free on each side of its text.
    EXPECT_LE(metrics.horizontalAdvance(text), clock->contentsRect().width() - 4)
        << text.toStdString();
  }
}

// What the About box shows, checked wherever it is opened from; it is then closed.
void CheckAndCloseAboutBox(QDialog* box, int* shown) {
  // Counting first lets the caller prove that the box really opened, and the count also picks the
  // way of closing below.
  ++*shown;
  EXPECT_EQ(box->windowTitle(), ToQString(texts::kAboutCaption));
  EXPECT_EQ(box->findChild<QLabel*>("aboutVersion")->text(), ToQString(texts::kAboutVersion));
  EXPECT_EQ(box->findChild<QLabel*>("aboutCredit")->text(), ToQString(texts::kAboutCredit));
  EXPECT_EQ(box->findChild<QLabel*>("aboutLicence")->text(), ToQString(texts::kAboutLicence));
  EXPECT_FALSE(box->findChild<QLabel*>("aboutIcon")->pixmap().isNull());
  auto* ok = box->findChild<QPushButton*>("aboutOk");
  EXPECT_TRUE(ok->isDefault());
  // Odd openings are closed with OK and even ones with Esc, so a caller has to open the box at
  // least twice to try both.
  if (*shown % 2) {
    ok->click();
  } else {
    QTest::keyClick(box, Qt::Key_Escape);
  }
}

TEST_F(WindowStructure, AboutBoxOpensFromItsButtonAndTheWindowMenuAgainAndAgain) {
  MainWindow& w = OpenWindow();
  int shown = 0;
  // Set before the first click, because the count is read as soon as click() returns: by then the
  // box must have been opened, checked and closed.
  boxes_.onDialog = [&](QDialog* box) { CheckAndCloseAboutBox(box, &shown); };

  Button("aboutButton")->click();
  Button("aboutButton")->click();
  EXPECT_EQ(shown, 2);

  auto* menu = w.findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  QAction* entry = menu->actions().first();
  EXPECT_EQ(entry->text(), ToQString(texts::kAboutMenuEntry));
  entry->trigger();
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(WindowStructure, RightClickOnTheWindowOffersTheAboutEntry) {
  MainWindow& w = OpenWindow();
  QWidget* shownMenu = nullptr;
  QTimer closer;
  // The timer can fire only while an event loop runs, here the menu's own loop inside sendEvent.
  // It closes the popup so that sendEvent can return; if no menu opens, sendEvent returns at once
  // and shownMenu stays null.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shownMenu = popup;
      popup->close();
    }
  });
  closer.start(20);
  // Over a picture button, which has no menu of its own.
  QWidget* button = Button("returnButton");
  // Qt passes a context menu event that a widget ignores on to its parent, which is how a click on
  // the button reaches the window.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &click);
  EXPECT_EQ(shownMenu, w.findChild<QMenu*>("windowMenu"));
}

TEST_F(WindowStructure, OnlyTheListTakesDroppedFiles) {
  MainWindow& w = OpenWindow();
  const QString file = QString::fromStdString(ShareFile("a.txt"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  for (const char* name : {"closeButton", "returnButton", "aboutButton", "clock"}) {
    auto* control = w.findChild<QWidget*>(QLatin1String(name));
    EXPECT_FALSE(control->acceptDrops()) << name;
    EXPECT_FALSE(DropOver(control, {QUrl::fromLocalFile(file)})) << name;
  }
  EXPECT_FALSE(w.acceptDrops());
  // The viewport is asked, not the view, since a scroll area receives its drops there.
  EXPECT_TRUE(w.listView()->viewport()->acceptDrops());

  // Starts as the "nothing taken" value, so CopyAction afterwards can only have come from the
  // accepted drop.
  Qt::DropAction action = Qt::IgnoreAction;
  EXPECT_FALSE(DropOnList({}));
  EXPECT_TRUE(DropOnList({QUrl::fromLocalFile(file)}, &action));
  EXPECT_EQ(action, Qt::CopyAction) << "a move would make the file manager delete the source";
}

TEST(DroppedLocalFiles, TakesOnlyFilesOfThisMachineInTheirOrder) {
  const QString here = QSysInfo::machineHostName();
  const struct {
    QString url;
    const char* path;  // nullptr: not a local file
  } cases[] = {
      {"file:///srv/share/plan.txt", "/srv/share/plan.txt"},
      {"file:///srv/share/%E8%A8%88%E7%94%BB%202.txt", "/srv/share/計画 2.txt"},
      {"file://localhost/srv/share/a.txt", "/srv/share/a.txt"},
      {"file://" + here + "/srv/share/b.txt", "/srv/share/b.txt"},
      {"file://elsewhere.invalid/srv/share/c.txt", nullptr},
      {"sftp://elsewhere.invalid/srv/share/d.txt", nullptr},
      {"https://example.invalid/e.txt", nullptr},
  };
  // All the URLs travel in one drop, mixed, so the result shows both that foreign ones are left
  // out and that the rest keep their order: four paths remain, the second with %20 decoded to a
  // space.
  QList<QUrl> urls;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    urls << QUrl(c.url);
    if (c.path != nullptr) expected.push_back(c.path);
  }
  QMimeData data;
  data.setUrls(urls);
  EXPECT_EQ(DroppedLocalFiles(&data), expected);
}

}  // namespace
}  // namespace ruduvive::qt::testing
