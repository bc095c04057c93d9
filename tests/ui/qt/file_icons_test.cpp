// The list's icons: each kind of file asks the theme once, a row's kind is judged only
// when its icon is first shown, and a reload asks nothing new about work copies that have
// not changed.

#include <gtest/gtest.h>

#include <QIcon>

#include "support/files.h"
#include "support/temp_folder.h"
#include "ui/qt/file_icons.h"

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::TempFolder;
using ruduvive::testing::WriteFile;

TEST(FileIcons, EachKindIsLookedUpOnceAndUnchangedFilesAreNotJudgedAgain) {
  TempFolder folder;
  const std::string a = folder.File("a.txt"), b = folder.File("b.txt"), c = folder.File("c.png");
  WriteFile(a, "text a\n");
  WriteFile(b, "text b\n");
  WriteFile(c, "\x89PNG\r\n\x1a\n");
  FileIconList icons;
  auto load = [&] {
    icons.ResetImages(3);
    for (const std::string& path : {a, b, c}) ASSERT_TRUE(icons.AppendIconFor(path)) << path;
  };
  auto show = [&] {
    for (int row = 0; row < icons.Count(); ++row) EXPECT_FALSE(icons.Image(row).isNull()) << row;
  };

  load();
  EXPECT_EQ(icons.typeLookups(), 0);  // nothing shown yet
  show();
  EXPECT_EQ(icons.typeLookups(), 3);
  EXPECT_EQ(icons.themeLookups(), 2);  // text and picture
  EXPECT_EQ(icons.Count(), 3);

  load();
  show();
  EXPECT_EQ(icons.typeLookups(), 3);
  EXPECT_EQ(icons.themeLookups(), 2);

  // A work copy that changed is judged again: its content may make it another kind.
  WriteFile(b, "\x89PNG\r\n\x1a\nmore");
  load();
  show();
  EXPECT_EQ(icons.typeLookups(), 4);
  EXPECT_EQ(icons.themeLookups(), 2);

  // A missing file has no icon, and is judged afresh when it comes back.
  std::filesystem::remove(ruduvive::testing::PathOf(a));
  EXPECT_FALSE(icons.AppendIconFor(a));
  WriteFile(a, "text a\n");
  EXPECT_TRUE(icons.AppendIconFor(a));
  show();
  EXPECT_EQ(icons.typeLookups(), 5);
}

}  // namespace
}  // namespace ruduvive::qt::testing
