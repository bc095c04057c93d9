// The message boxes of each kind: icon, buttons, default, title, owner, and the answer
// they give back.

#include <QLocale>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "ops/texts/return_file_texts.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/toolkit_translations.h"
#include "window_fixture.h"

namespace ruduvive::qt::testing {
namespace {

// Opens the desk's boxes for real and checks them through a BoxAnswerer, which gives the queued
// answer and keeps a SeenBox for each. The table of BoxCase rows covers icon, buttons and answer;
// the later tests look at the exact text, the translated buttons, the live label's width and the
// exit code of the process. Each test queues its answer before it calls a box, since a confirming
// box returns only once it is answered.
struct BoxCase {
  const char* kind;
  std::function<bool(DesktopMessageBoxes&)> show;  // the box's answer, true for non-confirm
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  // The button the answerer is told to give; `expected` is what `show` must then return, so for a
  // confirming box Ok gives true and Cancel false.
  QMessageBox::StandardButton answer;
  bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BoxCase's namespace;
// without it a failed case is printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.kind; }

class MessageBoxKinds : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxKinds, ShowItsIconButtonsAndAnswer) {
  const BoxCase& c = GetParam();
  QWidget owner;
  owner.show();
  DesktopMessageBoxes boxes;
  boxes.SetOwner(&owner);
  BoxAnswerer answerer;
  answerer.Queue({c.answer});

  EXPECT_EQ(c.show(boxes), c.expected);
  ASSERT_EQ(answerer.seen.size(), 1u);
  const SeenBox& box = answerer.seen[0];
  EXPECT_EQ(box.icon, c.icon);
  EXPECT_EQ(box.buttons, c.buttons);
  // Cancel is the default wherever it is offered, so Enter alone does not confirm; with kOk the
  // flag is absent and Ok is expected.
  EXPECT_EQ(box.defaultButton,
            c.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok);
  EXPECT_EQ(box.title, ApplicationTitle());
  EXPECT_EQ(box.owner, &owner);
  EXPECT_TRUE(box.modal);
  // Names are shown as written, never as markup.
  EXPECT_EQ(box.format, Qt::PlainText);
}

const QMessageBox::StandardButtons kOk = QMessageBox::Ok;
const QMessageBox::StandardButtons kOkCancel = QMessageBox::Ok | QMessageBox::Cancel;
// Markup, a line feed and a character of several bytes in UTF-8: rich text or a wrong decoding
// would change what is shown.
const char kText[] = "<b>plan.xls</b>\n行";

// The confirming kinds come twice, once for each answer; the others have only Ok, and their
// lambdas return true themselves to fit `show`.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxKinds,
    ::testing::Values(
        BoxCase{"error", [](auto& b) { b.ErrorBox(kText); return true; },
                QMessageBox::Critical, kOk, QMessageBox::Ok, true},
        BoxCase{"notice", [](auto& b) { b.NoticeBox(kText); return true; },
                QMessageBox::NoIcon, kOk, QMessageBox::Ok, true},
        BoxCase{"selection", [](auto& b) { b.SelectionNotice(); return true; },
                QMessageBox::NoIcon, kOk, QMessageBox::Ok, true},
        BoxCase{"warning ok", [](auto& b) { return b.ConfirmWarning(kText); },
                QMessageBox::Warning, kOkCancel, QMessageBox::Ok, true},
        BoxCase{"warning cancel", [](auto& b) { return b.ConfirmWarning(kText); },
                QMessageBox::Warning, kOkCancel, QMessageBox::Cancel, false},
        BoxCase{"question ok", [](auto& b) { return b.ConfirmQuestion(kText); },
                QMessageBox::Question, kOkCancel, QMessageBox::Ok, true},
        BoxCase{"question cancel", [](auto& b) { return b.ConfirmQuestion(kText); },
                QMessageBox::Question, kOkCancel, QMessageBox::Cancel, false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "warning ok"
      // becomes "warning_ok". They must also differ from each other.
      std::string name = info.param.kind;
      for (char& c : name) if (c == ' ') c = '_';
      return name;
    });

// A plain TEST can share this name: the table's suite is registered as Kinds/MessageBoxKinds, so
// the two fixture classes do not meet in one suite.
TEST(MessageBoxKinds, TextIsShownExactly) {
  DesktopMessageBoxes boxes;
  BoxAnswerer answerer;
  answerer.Queue({QMessageBox::Ok});
  boxes.NoticeBox(kText);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, QString::fromUtf8(kText));
  EXPECT_EQ(answerer.seen[0].owner, nullptr) << "before the window exists a box has no owner";
}

// A Japanese desktop gets the standard buttons in Japanese.
TEST(ToolkitTranslations, AJapaneseUserGetsJapaneseButtons) {
  // Sets the default for the whole process, not just for this test.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  ASSERT_TRUE(InstallToolkitTranslations()) << "qtbase_ja is not installed";
  DesktopMessageBoxes boxes;
  BoxAnswerer answerer;
  answerer.Queue({QMessageBox::Cancel});
  boxes.ConfirmWarning(kText);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_TRUE(answerer.seen[0].buttonTexts.contains(QStringLiteral("キャンセル")))
      << answerer.seen[0].buttonTexts.join(u'|').toStdString();
}

// A box is as wide as its widest line, so that lines break only at the text's own line
// feeds; a line wider than the screen allows may wrap, within the screen.
TEST(MessageBoxWidth, LinesBreakOnlyWhereTheTextBreaksThem) {
  // 169 characters, with a run of 120 that has no space to break at. The second case counts on a
  // screen too narrow for this line.
  const std::string longPath = "/" + std::string(40, 'x') + "/共有フォルダ/" + std::string(120, 'y');
  const struct {
    const char* what;
    std::string text;
    bool wholeLines;
  } cases[] = {
      {"older warning", texts::return_file::WorkCopyOlder("plan.txt"), true},
      {"path too long for the screen", longPath + "\nフォルダが開けません", false},
  };
  for (const auto& c : cases) {
    DesktopMessageBoxes boxes;
    BoxAnswerer answerer;
    answerer.Queue({QMessageBox::Ok});
    int labelWidth = 0, widestLine = 0, boxRight = 0, screenRight = 0;
    // The label can be measured only while the box is open, so the hook copies the widths into
    // locals that outlive it.
    answerer.onMessageBox = [&](QMessageBox* box) {
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      // A failed ASSERT leaves only this lambda: the widths stay 0 and the checks below still run,
      // but the test is already marked as failed.
      ASSERT_NE(label, nullptr);
      labelWidth = label->contentsRect().width();
      for (const QString& line : label->text().split(u'\n')) {
        widestLine = qMax(widestLine, label->fontMetrics().horizontalAdvance(line));
      }
      // Both values are widths, not positions: the box with its window frame against the part of
      // the screen free for windows.
      boxRight = box->frameGeometry().width();
      screenRight = box->screen()->availableGeometry().width();
    };
    boxes.ConfirmWarning(c.text);
    ASSERT_EQ(answerer.seen.size(), 1u) << c.what;
    if (c.wholeLines) {
      EXPECT_GE(labelWidth, widestLine) << c.what;
    } else {
      EXPECT_LT(labelWidth, widestLine) << c.what;
    }
    EXPECT_LE(boxRight, screenRight) << c.what;
  }
}

TEST(FatalExitDeathTest, ShowsTheErrorThenEndsWithMinusOne) {
  // The block runs in a child process, since FatalExit ends the one it is called in. An exit
  // status keeps only the low eight bits, so -1 arrives as 255.
  EXPECT_EXIT(
      {
        DesktopMessageBoxes boxes;
        BoxAnswerer answerer;
        answerer.Queue({QMessageBox::Ok});
        answerer.onBox = [](const SeenBox& box) {
          // The parent cannot see the child's answerer, so the box is reported on stderr and
          // matched there; 3 is QMessageBox::Critical.
          std::fprintf(stderr, "box %d %s\n", int(box.icon), qPrintable(box.text));
        };
        boxes.FatalExit("dead");
      },
      ::testing::ExitedWithCode(255), "box 3 dead");
}

}  // namespace
}  // namespace ruduvive::qt::testing
