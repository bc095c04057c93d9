// A copy made slow on purpose (the copy's call, or the copy between two chunks, waits)
// while the desk window runs: the clock goes on, the progress window shows and its bar
// follows the copy, input aimed at the desk meanwhile is dropped, and a stopped take-in
// leaves no work copy and a writable source.

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include "ops/texts/progress_texts.h"
#include "support/fail_call.h"
#include "support/files.h"
#include "support/win32/chunked_copy.h"
#include "ui/win32/message_boxes.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

using std::chrono::milliseconds;

// This process's own: the window tests of other processes run beside it on the display.
// The only dialog with a progress bar.
HWND ShownProgressWindow() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, L"#32770", nullptr))) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        GetDlgItem(window, IDC_PROGRESS_BAR) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

// The text of the first child of `window` whose text holds `part`.
std::string TextOfChildWith(HWND window, const std::string& part) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    std::string text = TextOf(child);
    if (text.find(part) != std::string::npos) return text;
  }
  return {};
}

// Waits on the copying thread, while the desk's thread is to go on, until `done` holds.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 100; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return false;
}

class LongCopyTest : public DeskWindowTest {
 protected:
  void SetUp() override {
    PrepareWorkArea();
    WriteFile(share.File("big.bin"), std::string(1 << 20, 'b'));
    Open();
  }
  void DropBigFile() {
    SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({share.File("big.bin")})), 0);
    PumpPending();
  }
  // `during` runs on the copying thread just before the copy's data moves.
  void DropWhileCopying(std::function<void()> during) {
    OnCall slow(Calls().copyData, 1, "big.bin", platform::seam::When::kBefore, std::move(during));
    DropBigFile();
  }
  // On the copying thread: 中止 clicked, once the progress window shows.
  static void StopFromTheProgressWindow() {
    ASSERT_TRUE(WaitFor([] { return ShownProgressWindow() != nullptr; }));
    HWND cancel = GetDlgItem(ShownProgressWindow(), IDCANCEL);
    PostMessageW(cancel, BM_CLICK, 0, 0);
    WaitFor([] {
      HWND button = GetDlgItem(ShownProgressWindow(), IDCANCEL);
      return button != nullptr && !IsWindowEnabled(button);
    });
  }
  void ExpectTheTakeInUndone() {
    EXPECT_FALSE(fs::exists(folder.path() / "KUV" / "big.bin"));
    // Nothing but BACKUP/ in KUV/: no temporary either.
    const fs::directory_iterator kuv(folder.path() / "KUV"), end;
    EXPECT_EQ(std::distance(kuv, end), 1);
    const DWORD attributes =
        GetFileAttributesW(share.path().wstring().append(L"\\big.bin").c_str());
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(window->rows().Count(), 0);
    const std::vector<SeenBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, texts::progress::TakeInCancelled({"big.bin"}));
    EXPECT_EQ(seen[0].owner, Main());
  }
  TempFolder share;
};

TEST_F(LongCopyTest, TheClockTicksTheProgressWindowShowsAndInputIsDropped) {
  std::string clockBefore, clockAfter, caption, heading, cancel;
  bool progressShown = false, cancelEnabled = false;
  DropWhileCopying([&] {
    clockBefore = TextOf(Control(IDC_CLOCK));
    progressShown = WaitFor([] { return ShownProgressWindow() != nullptr; });
    if (HWND progress = ShownProgressWindow()) {
      caption = TextOf(progress);
      heading = TextOfChildWith(progress, std::string(texts::progress::kTakingIn));
      cancel = TextOf(GetDlgItem(progress, IDCANCEL));
      cancelEnabled = IsWindowEnabled(GetDlgItem(progress, IDCANCEL));
    }
    // Esc and a click on discard (which would ask about the selection), aimed at the desk.
    PostMessageW(Main(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(Main(), WM_KEYUP, VK_ESCAPE, 0);
    PostMessageW(Control(IDC_DISCARD), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(Control(IDC_DISCARD), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    WaitFor([&] { return TextOf(Control(IDC_CLOCK)) != clockBefore; });
    clockAfter = TextOf(Control(IDC_CLOCK));
  });

  EXPECT_TRUE(progressShown);
  EXPECT_EQ(caption, win32::ApplicationTitle()) << "the caption of the desk's boxes";
  EXPECT_EQ(heading, std::string(texts::progress::kTakingIn) + "big.bin");
  EXPECT_EQ(cancel, texts::progress::kCancelButton);
  EXPECT_TRUE(cancelEnabled);
  EXPECT_NE(clockBefore, clockAfter);
  EXPECT_EQ(ShownProgressWindow(), nullptr);
  EXPECT_FALSE(window->closed());
  EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen()[0].text;
  EXPECT_EQ(window->rows().Count(), 1);
  EXPECT_TRUE(IsWindowEnabled(Main()));
}

// The copy waits a quarter of the way through, where the bar and the percent must stand.
TEST_F(LongCopyTest, TheBarShowsHowFarTheCopyHasCome) {
  int position = -1, range = 0;
  std::string amount;
  CopyInChunks chunked(64 << 10, [&](std::uint64_t done, std::uint64_t total) {
    if (done * 4 != total) return;
    WaitFor([&] {
      HWND window = ShownProgressWindow();
      HWND bar = window ? FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr) : nullptr;
      if (bar == nullptr) return false;
      position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
      range = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
      return position > 0;
    });
    amount = TextOfChildWith(ShownProgressWindow(), "%");
  });
  DropBigFile();

  ASSERT_GT(range, 0);
  EXPECT_EQ(position * 4, range);
  EXPECT_NE(amount.find("(25%)"), std::string::npos) << amount;
  EXPECT_EQ(window->rows().Count(), 1);
}

TEST_F(LongCopyTest, AStoppedTakeInLeavesNoWorkCopyAndAWritableSource) {
  DropWhileCopying([&] { StopFromTheProgressWindow(); });
  ExpectTheTakeInUndone();
}

// Stopped between two chunks, the copy goes no further than the next one.
TEST_F(LongCopyTest, AStopBetweenTwoChunksEndsTheCopyThere) {
  std::uint64_t furthest = 0, total = 0;
  CopyInChunks chunked(64 << 10, [&](std::uint64_t done, std::uint64_t size) {
    furthest = done;
    total = size;
    if (done * 4 == size) StopFromTheProgressWindow();
  });
  DropBigFile();

  EXPECT_GT(furthest * 4, total);
  EXPECT_LT(furthest, total);
  ExpectTheTakeInUndone();
}

// The write over a source must end whole: its window says so and offers no 中止, and a
// close asked for there changes nothing.
TEST_F(LongCopyTest, AReturnCannotBeStoppedOnceItWritesOverTheSource) {
  const std::string source = share.File("plan.txt");
  WriteFile(source, "old");
  SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({source})), 0);
  PumpPending();
  ASSERT_EQ(window->rows().Count(), 1);
  const fs::path work = folder.path() / "KUV" / "plan.txt";
  WriteFile(work.string(), std::string(1 << 20, 'n'));
  fs::last_write_time(work, fs::last_write_time(work) + std::chrono::hours(1));
  window->rows().Select(0);

  std::string heading, note;
  bool cancelEnabled = true;
  {
    // The backup's copy first, then the upload's.
    OnCall slow(Calls().copyData, 2, "plan.txt", platform::seam::When::kBefore, [&] {
      ASSERT_TRUE(WaitFor([] { return ShownProgressWindow() != nullptr; }));
      HWND progress = ShownProgressWindow();
      heading = TextOfChildWith(progress, "plan.txt");
      note = TextOfChildWith(progress, std::string(texts::progress::kCannotCancel));
      cancelEnabled = IsWindowEnabled(GetDlgItem(progress, IDCANCEL));
      PostMessageW(progress, WM_CLOSE, 0, 0);
    });
    SendMessageW(Main(), WM_COMMAND, MAKEWPARAM(IDC_RETURN, BN_CLICKED), 0);
    PumpPending();
    EXPECT_TRUE(slow.Fired());
  }

  EXPECT_EQ(heading, std::string(texts::progress::kWritingOverSource) + "plan.txt");
  EXPECT_EQ(note, texts::progress::kCannotCancel);
  EXPECT_FALSE(cancelEnabled);
  EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen()[0].text;
  EXPECT_EQ(window->rows().Count(), 0);
  EXPECT_EQ(ReadFile(source).size(), 1u << 20);
  EXPECT_FALSE(fs::exists(work));
}

}  // namespace
}  // namespace ruduvive::testing
