// The start of every front end: the working area with its notices, then the list.

#include "ops/ops_fixture.h"

namespace ruduvive::testing {
namespace {

const std::string kSep(1, platform::kPathSeparator);
const RecordedBox kWorkFolderNotice{"notice",
                                    "." + kSep + "KUVフォルダが見つからないので作成しました。"};
const RecordedBox kBackupFolderNotice{
    "notice", "." + kSep + "KUV" + kSep + "BACKUPフォルダが見つからないので作成しました。"};
const RecordedBox kIncludeFileNotice{
    "notice", "." + kSep + "include.txtファイルが見つからないので作成しました。"};

class StartTest : public OpsTest {
 protected:
  StartTest() {
    std::filesystem::remove_all(PathOf(work_area::WorkFolder()));
    std::filesystem::remove(PathOf(work_area::IncludeFile()));
  }
};

// Without the include file the load would stop the program: the work area comes first.
TEST_F(StartTest, InAnEmptyFolderTellsOfAllThreeThenLoadsTheEmptyList) {
  dlg.Start();

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{kWorkFolderNotice, kBackupFolderNotice, kIncludeFileNotice}));
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(icons.resets, 1);
  EXPECT_TRUE(Exists(work_area::BackupFolder()));
}

// A notice tells of what is there already: the next part is made only once it is answered.
TEST_F(StartTest, EachNoticeComesRightAfterItsOwnStep) {
  std::vector<std::pair<bool, bool>> backupAndIncludeAtNotice;
  boxes.onNotice = [&](const std::string&) {
    backupAndIncludeAtNotice.emplace_back(Exists(work_area::BackupFolder()),
                                          Exists(work_area::IncludeFile()));
  };

  dlg.EnsureWorkArea();

  EXPECT_EQ(backupAndIncludeAtNotice,
            (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}}));
}

TEST_F(StartTest, TellsOnlyOfWhatItCreatedAndLoadsTheListedRows) {
  WriteFile(work_area::IncludeFile(), "a.txt\nshare\n2003/04/01 09:05\n");
  std::filesystem::create_directory(PathOf(work_area::WorkFolder()));

  dlg.Start();

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{kBackupFolderNotice}));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Entry(0).fileName, "a.txt");

  boxes.boxes.clear();
  dlg.EnsureWorkArea();
  EXPECT_TRUE(boxes.boxes.empty()) << "nothing left to create, nothing to tell";
}

}  // namespace
}  // namespace ruduvive::testing
