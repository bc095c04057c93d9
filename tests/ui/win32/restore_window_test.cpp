// Restoring from a backup in the Windows window: dialog 105 lists the row's snapshots
// with Cancel as its default, and a cancelled dialog leaves the work copy.

#include <gtest/gtest.h>

#include <filesystem>

#include "ops/texts/restore_texts.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "support/files.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

using RestoreWindowTest = DeskWindowTest;

TEST_F(RestoreWindowTest, TheDialogListsTheSnapshotsAndCancelIsItsDefault) {
  const std::string share = folder.File("share");
  std::filesystem::create_directory(PathOf(share));
  const std::string source = share + "\\plan.txt";
  PrepareWorkArea("plan.txt\r\n" + share + "\\\r\n2026/01/02 03:04\r\n");
  WriteFile(folder.File("KUV\\plan.txt"), "edit");
  WriteFile(source, "shared");
  WriteFile(folder.File("staged"), "v1");
  Snapshot taken = BeginBackupSnapshot(SnapshotKind::BeforeReturn, "plan.txt", source);
  CFileTool tool;
  ASSERT_TRUE(CopyIntoSnapshot(tool, taken.folder, "plan.txt", folder.File("staged")));
  Open();
  window->rows().Select(0);

  EXPECT_EQ(window->filerDlg().RestoreFromBackup(), CommandOutcome::kDeclined);

  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, texts::restore::kCaption);
  EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(seen[0].defaultButton, IDCANCEL);
  EXPECT_EQ(seen[0].owner, Main());
  EXPECT_NE(seen[0].text.find("plan.txt"), std::string::npos) << seen[0].text;
  EXPECT_EQ(ReadFile(folder.File("KUV\\plan.txt")), "edit");
  EXPECT_TRUE(Exists(folder.File("KUV\\plan.txt")));
}

}  // namespace
}  // namespace ruduvive::testing
