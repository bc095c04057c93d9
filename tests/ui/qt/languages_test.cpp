// The window in the user's language: English where the user's is not Japanese, with the
// message boxes' buttons in the desk's language whether or not the toolkit has them.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ops/texts/window_texts.h"
#include "support/test_language.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/toolkit_translations.h"
#include "window_fixture.h"

namespace ruduvive::qt::testing {
namespace {

// Checks the texts the desk shows in a chosen language by reading them back from the built widgets
// and from the boxes that a BoxAnswerer records. The fixture picks English in its constructor, so
// the choice is in place before a test body calls OpenWindow. The Japanese check needs no window,
// so it sets its language and its answerer itself.
class EnglishWindow : public WindowTest {
 protected:
  EnglishWindow() { ruduvive::testing::SpeakLanguage("en"); }
};

TEST_F(EnglishWindow, SpeaksEnglishInItsTitleButtonsColumnsAndTips) {
  MainWindow& w = OpenWindow();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("RUDuvive 2.0"));
  EXPECT_EQ(Button("closeButton")->text(), QStringLiteral("Close"));
  QPushButton* returnButton = Button("returnButton");
  EXPECT_EQ(returnButton->accessibleName(), QStringLiteral("Return to Source"));
  EXPECT_EQ(returnButton->toolTip(),
            QStringLiteral("Returns the file you took in to where it came from (Alt+R)"));
  auto* list = w.findChild<QTreeView*>("includeList");
  ASSERT_NE(list, nullptr);
  const QStringList expected = {"File Name", "Source Folder", "Modified"};
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), expected[column]);
  }
  EXPECT_EQ(list->accessibleName(), QStringLiteral("Files taken in"));

  // The dialog is built but not shown: its title and version text must be there once the
  // constructor is done.
  CAboutDlg about(&w);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About RUDuvive"));
  EXPECT_EQ(about.findChild<QLabel*>("aboutVersion")->text(), QStringLiteral("RUDuvive Version 2.0"));
}

TEST_F(EnglishWindow, RefusesInEnglishWithEnglishButtons) {
  ASSERT_TRUE(InstallToolkitTranslations()) << "English needs no translation";
  OpenWindow();
  // ShareFolder ends with a slash, so the name can be appended as it stands.
  const QString folder = QString::fromStdString(ShareFolder()) + QStringLiteral("drawings");
  ASSERT_TRUE(QDir().mkpath(folder));
  boxes_.Queue({QMessageBox::Ok});
  ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(folder)}));
  Settle();
  ASSERT_EQ(boxes_.seen.size(), 1u);
  // Only the end is compared, since the path before it depends on where the share folder lies.
  EXPECT_TRUE(boxes_.seen[0].text.endsWith(QStringLiteral("drawings\nFolders cannot be taken in.")))
      << boxes_.seen[0].text.toStdString();
  EXPECT_EQ(boxes_.seen[0].buttonTexts, QStringList{QStringLiteral("OK")});

  // Boxes apart from the window's own: the fixture's answerer takes these too, and its seen list
  // still holds the refusal at index 0, so this box is at index 1.
  DesktopMessageBoxes desk;
  boxes_.Queue({QMessageBox::Cancel});
  desk.ConfirmWarning("plan.txt");
  ASSERT_EQ(boxes_.seen.size(), 2u);
  // Joining the texts checks their number and order in one comparison.
  EXPECT_EQ(boxes_.seen[1].buttonTexts.join(u'|'), QStringLiteral("OK|Cancel"));
}

// A Japanese desk on a system without the toolkit's translations: the buttons are still
// the desk's Japanese ones.
TEST(JapaneseButtons, ShowWithoutTheToolkitsTranslations) {
  ruduvive::testing::SpeakJapanese();
  DesktopMessageBoxes boxes;
  BoxAnswerer answerer;
  answerer.Queue({QMessageBox::Cancel});
  boxes.ConfirmQuestion("plan.txt");
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].buttonTexts.join(u'|'), QStringLiteral("OK|キャンセル"));
}

}  // namespace
}  // namespace ruduvive::qt::testing
