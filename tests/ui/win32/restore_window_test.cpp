// Restoring from a backup in the Windows window: the row's menu opens dialog 105, which
// lists the row's snapshots with Cancel as its default and lets only a usable one be
// chosen; the chosen version comes into the work copy, the work copy as it was kept
// first. A free file's version comes back over its source, asked first, the source as it
// was kept first.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ops/texts/restore_texts.h"
#include "store/backup_snapshot.h"
#include "store/file_tool.h"
#include "support/files.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

namespace text = texts::restore;

// Sends the keys to the window's next popup menu once it waits for input, as typed.
class MenuKeys {
 public:
  MenuKeys(HWND owner, std::vector<WPARAM> keys) : owner_(owner), keys_(std::move(keys)) {
    SetWindowSubclass(owner_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~MenuKeys() { RemoveWindowSubclass(owner_, Proc, 1); }
  int opened = 0;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR, DWORD_PTR self) {
    auto* menu = reinterpret_cast<MenuKeys*>(self);
    if (message == WM_INITMENUPOPUP) ++menu->opened;
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !menu->sent_) {
      menu->sent_ = true;
      for (WPARAM key : menu->keys_) {
        PostMessageW(reinterpret_cast<HWND>(lParam), WM_KEYDOWN, key, 0);
      }
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND owner_;
  std::vector<WPARAM> keys_;
  bool sent_ = false;
};

class RestoreWindowTest : public DeskWindowTest {
 protected:
  // share\plan.txt holding `current`, and two snapshots of it, oldest first: "v1", then
  // one whose copy a folder replaced (unusable, listed first). Held: taken in by a drop
  // onto the list, its work copy edited to "edit"; free: no row.
  void WithSnapshots(bool held) {
    PrepareWorkArea();
    WriteFile(Source(), held ? "shared" : "v2!");
    Open();
    if (held) {
      SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeDrop({Source()})), 0);
      ASSERT_EQ(window->rows().Count(), 1);
      WriteFile(folder.File("KUV\\plan.txt"), "edit");
    }
    for (const bool tampered : {false, true}) {
      WriteFile(folder.File("staged"), "v1");
      Snapshot taken = BeginBackupSnapshot(SnapshotKind::BeforeReturn, "plan.txt", Source());
      CFileTool tool;
      ASSERT_TRUE(CopyIntoSnapshot(tool, taken.folder, "plan.txt", folder.File("staged")));
      if (tampered) {
        std::filesystem::remove(PathOf(taken.folder + "plan.txt"));
        std::filesystem::create_directory(PathOf(taken.folder + "plan.txt"));
      }
    }
    std::filesystem::remove(PathOf(folder.File("staged")));
    snapshots = ListSnapshots();
    ASSERT_EQ(snapshots.size(), 2u);
    ASSERT_FALSE(snapshots[0].usable());
  }

  std::string Source() const { return share.File("plan.txt"); }
  std::string Work() const { return folder.File("KUV\\plan.txt"); }

  // The snapshot of the current version that the restore made, newest of all.
  SnapshotRecord Made() const {
    std::optional<SnapshotRecord> newest = NewestSnapshot();
    EXPECT_TRUE(newest.has_value() && newest->usable());
    return newest.value_or(SnapshotRecord{});
  }

  static bool Marked(const std::string& path) {
    return GetFileAttributesW(PathOf(path).c_str()) & FILE_ATTRIBUTE_READONLY;
  }

  // Right-clicks the list over the row, as the list view hands it to its parent, then
  // walks the row's menu up from its end to the restore entry (above the About entry)
  // and chooses it.
  void RestoreFromTheRowsMenu() {
    RECT row = {};
    row.left = LVIR_BOUNDS;
    SendMessageW(Control(IDC_INCLUDE_LIST), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT at = {row.left + 5, (row.top + row.bottom) / 2};
    ClientToScreen(Control(IDC_INCLUDE_LIST), &at);
    MenuKeys keys(Main(), {VK_UP, VK_UP, VK_RETURN});
    SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control(IDC_INCLUDE_LIST)),
                 MAKELPARAM(at.x, at.y));
    EXPECT_EQ(keys.opened, 1);
  }

  TempFolder share;
  std::vector<SnapshotRecord> snapshots;  // newest first
};

TEST_F(RestoreWindowTest, TheChosenVersionComesIntoTheWorkCopyWhichIsKeptFirst) {
  WithSnapshots(true);
  window->rows().Select(-1);
  answerer.QueueAnswer({1, {IDOK}});  // the older one, "v1"
  answerer.QueuePresses({IDOK});

  RestoreFromTheRowsMenu();

  EXPECT_EQ(window->rows().Selected(), 0) << "the right-click selects its row";
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen[0].caption, text::kCaption);
  EXPECT_EQ(seen[0].owner, Main());
  EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(seen[0].defaultButton, IDCANCEL);
  EXPECT_NE(seen[0].text.find("plan.txt"), std::string::npos) << seen[0].text;
  ASSERT_EQ(seen[0].rows.size(), 2u);
  EXPECT_EQ(seen[0].rows[0], snapshots[0].time + "|" + std::string(text::kUnusable) + "|");
  EXPECT_EQ(seen[0].rows[1],
            snapshots[1].time + "|" + std::string(text::kBeforeReturn) + "|2 バイト");
  EXPECT_EQ(seen[0].pressed, IDOK);
  EXPECT_EQ(seen[1].icon, "question");
  EXPECT_EQ(seen[1].defaultButton, IDCANCEL);

  EXPECT_EQ(ReadFile(Work()), "v1");
  const SnapshotRecord kept = Made();
  EXPECT_EQ(kept.kind, SnapshotKind::BeforeDiscard);
  EXPECT_EQ(ReadFile(kept.CopyPath()), "edit");
  EXPECT_EQ(ReadFile(Source()), "shared");
  EXPECT_TRUE(Marked(Source())) << "the row still holds its source";
  EXPECT_EQ(window->rows().Count(), 1);
}

// Neither a cancelled dialog nor an unusable snapshot changes anything: OK cannot be
// pressed on the unusable one, so the user can only cancel.
TEST_F(RestoreWindowTest, CancelledOrOnAnUnusableSnapshotTheWorkCopyStays) {
  WithSnapshots(true);
  window->rows().Select(0);
  answerer.QueueAnswer({-1, {}});               // the default, Cancel
  answerer.QueueAnswer({0, {IDOK, IDCANCEL}});  // the unusable one

  EXPECT_EQ(window->filerDlg().RestoreFromBackup(), CommandOutcome::kDeclined);
  EXPECT_EQ(window->filerDlg().RestoreFromBackup(), CommandOutcome::kDeclined);

  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u) << "no question, no error: " << ::testing::PrintToString(seen);
  EXPECT_EQ(seen[0].pressed, IDCANCEL);
  EXPECT_EQ(seen[1].pressed, IDCANCEL) << "OK could be pressed on an unusable snapshot";
  EXPECT_EQ(ReadFile(Work()), "edit");
  EXPECT_EQ(ListSnapshots().size(), 2u);
}

// Over a free source: asked first with Cancel the default; at OK the source's version is
// kept as a return keeps it and the chosen one takes its place, unmarked. A tampered
// snapshot is refused whole.
TEST_F(RestoreWindowTest, AFreeFilesVersionComesBackOverItsSourceAfterTheQuestion) {
  WithSnapshots(false);
  CFilerDlg& desk = window->filerDlg();

  EXPECT_EQ(desk.RestoreOverSource(snapshots[1].name, "plan.txt"), CommandOutcome::kDeclined);
  EXPECT_EQ(ReadFile(Source()), "v2!");
  EXPECT_EQ(ListSnapshots().size(), 2u);

  answerer.QueuePresses({IDOK});
  EXPECT_EQ(desk.RestoreOverSource(snapshots[1].name, "plan.txt"), CommandOutcome::kDone);
  EXPECT_EQ(ReadFile(Source()), "v1");
  EXPECT_FALSE(Marked(Source()));
  const SnapshotRecord kept = Made();
  EXPECT_EQ(kept.kind, SnapshotKind::BeforeReturn);
  EXPECT_EQ(ReadFile(kept.CopyPath()), "v2!");

  EXPECT_EQ(desk.RestoreOverSource(snapshots[0].name, "plan.txt"), CommandOutcome::kRefused);
  EXPECT_EQ(ReadFile(Source()), "v1");

  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
  for (int asked : {0, 1}) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(seen[asked].icon, "warning");
    EXPECT_EQ(seen[asked].defaultButton, IDCANCEL);
    EXPECT_EQ(seen[asked].owner, Main());
    EXPECT_NE(seen[asked].text.find(Source()), std::string::npos) << seen[asked].text;
  }
  EXPECT_EQ(seen[2].icon, "error");
  EXPECT_EQ(seen[2].text, text::SnapshotUnusable(snapshots[0].name));
}

}  // namespace
}  // namespace ruduvive::testing
