// The window on a screen too small for it at its size: a 1280x800 screen at twice the
// scale. It fits the screen it opens on, smaller as a whole.

#include <QFontInfo>
#include <QPushButton>
#include <QScreen>

#include "ops/desk_window.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/include_list_view.h"
#include "window_fixture.h"

namespace ruduvive::qt::testing {
namespace {

class SmallScreen : public WindowTest {};

TEST_F(SmallScreen, TheWindowFitsTheScreenAndKeepsItsProportions) {
  MainWindow& w = OpenWindow();
  const QRect room = w.screen()->availableGeometry();
  ASSERT_EQ(room.size(), QSize(640, 400)) << "not the screen this test is for";
  // At its ordinary size it would not fit.
  ASSERT_GT(DialogUnits(DialogFont()).ToPixels(kDeskSize).width(), room.width());

  EXPECT_LE(w.width(), room.width());
  EXPECT_LE(w.height(), room.height());
  EXPECT_LT(QFontInfo(w.font()).pointSizeF(), 9);
  // Every control where the template puts it, in the smaller units: nothing cut off.
  const DialogUnits units(w.font());
  EXPECT_EQ(w.size(), units.ToPixels(kDeskSize));
  EXPECT_EQ(Button("closeButton")->geometry(), units.ToPixels(kClosePlace));
  EXPECT_EQ(w.listView()->geometry(), units.ToPixels(kListPlace));
  for (QWidget* child : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible()) continue;
    EXPECT_TRUE(w.rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  // The pictures shrink with the buttons.
  EXPECT_LT(Button("returnButton")->iconSize().width(), 48);
}

}  // namespace
}  // namespace ruduvive::qt::testing
