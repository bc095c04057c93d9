// What the real window does when it is used: its boxes, its drops, its commands, the
// About box and the ways it closes.

#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>

#include <filesystem>

#include "ops/texts/selection_texts.h"
#include "ops/texts/shared_fragments.h"
#include "ops/texts/take_in_texts.h"
#include "ops/texts/window_texts.h"
#include "ops/texts/work_area_texts.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "ui/win32/message_boxes.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;

using BoxTest = DeskWindowTest;

// Started in an empty folder, the desk says what it made before its window exists.
TEST_F(BoxTest, StartInAnEmptyFolderShowsThreeNoticesWithoutOwner) {
  Open();
  const std::vector<SeenBox> boxes = answerer.Seen();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, texts::FolderCreatedNotice(".\\KUV"));
  EXPECT_EQ(boxes[1].text, texts::FolderCreatedNotice(".\\KUV\\BACKUP"));
  EXPECT_EQ(boxes[2].text, texts::FileCreatedNotice(".\\include.txt"));
  for (const SeenBox& box : boxes) {
    EXPECT_EQ(box.caption, win32::ApplicationTitle());
    EXPECT_EQ(box.icon, "none");
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(box.owner, nullptr) << box.text;
  }
  EXPECT_TRUE(fs::is_directory(folder.path() / "KUV" / "BACKUP"));
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "include.txt"));
}

struct BoxKind {
  const char* name;
  std::function<bool(MessagePort&)> show;  // true: the answer was OK
  const char* icon;
  std::vector<int> buttons;
  int defaultButton;
};

void PrintTo(const BoxKind& kind, std::ostream* out) { *out << kind.name; }

class BoxKindTest : public DeskWindowTest, public ::testing::WithParamInterface<BoxKind> {};

// Each kind with its icon, buttons and default; a confirmation says OK only for OK.
TEST_P(BoxKindTest, ShowsItsIconButtonsAndDefault) {
  PrepareWorkArea();
  Open();
  win32::WindowMessageBoxes boxes;
  boxes.SetOwner(Main());
  const BoxKind& kind = GetParam();
  const bool confirmation = kind.buttons.size() == 2;
  answerer.QueuePresses({IDOK});
  const bool firstAnswer = kind.show(boxes);
  if (confirmation) {
    answerer.QueuePresses({IDCANCEL});
    EXPECT_TRUE(firstAnswer);
    EXPECT_FALSE(kind.show(boxes)) << "Cancel declines";
  }
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), confirmation ? 2u : 1u);
  EXPECT_EQ(seen[0].caption, win32::ApplicationTitle());
  EXPECT_EQ(seen[0].icon, kind.icon);
  EXPECT_EQ(seen[0].buttons, kind.buttons);
  EXPECT_EQ(seen[0].defaultButton, kind.defaultButton);
  EXPECT_EQ(seen[0].owner, Main());
  EXPECT_EQ(seen[0].text, kind.name == std::string("selection")
                              ? std::string(texts::kNothingSelected)
                              : std::string("plan.xls\nテキスト"));
}

const std::string kText = "plan.xls\nテキスト";

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoxKindTest,
    ::testing::Values(BoxKind{"error",
                              [](MessagePort& p) {
                                p.ErrorBox(kText);
                                return true;
                              },
                              "error",
                              {IDOK},
                              IDOK},
                      BoxKind{"warning",
                              [](MessagePort& p) { return p.ConfirmWarning(kText); },
                              "warning",
                              {IDOK, IDCANCEL},
                              IDCANCEL},
                      BoxKind{"question",
                              [](MessagePort& p) { return p.ConfirmQuestion(kText); },
                              "question",
                              {IDOK, IDCANCEL},
                              IDCANCEL},
                      BoxKind{"notice",
                              [](MessagePort& p) {
                                p.NoticeBox(kText);
                                return true;
                              },
                              "none",
                              {IDOK},
                              IDOK},
                      BoxKind{"selection",
                              [](MessagePort& p) {
                                p.SelectionNotice();
                                return true;
                              },
                              "none",
                              {IDOK},
                              IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

using DropTest = DeskWindowTest;

// A file dropped on the list is taken in and shown; the list view holds no copy of the
// texts but asks the one list for them.
TEST_F(DropTest, FilesDroppedOnTheListAreTakenInInTheShellsOrder) {
  PrepareWorkArea();
  TempFolder share;
  WriteFile(share.File("b.txt"), "b");
  WriteFile(share.File("a.txt"), "a");
  Open();
  HWND list = Control(IDC_INCLUDE_LIST);
  SendMessageW(list, WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({share.File("b.txt"), share.File("a.txt")})), 0);

  EXPECT_TRUE(answerer.Seen().empty()) << answerer.Seen()[0].text;
  ASSERT_EQ(window->rows().Count(), 2);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(CellText(list, 0, 0), "b.txt");
  EXPECT_EQ(CellText(list, 1, 0), "a.txt");
  EXPECT_EQ(CellText(list, 0, 1), share.Folder());
  EXPECT_EQ(CellText(list, 0, 2), window->rows().Entry(0).modifiedText);
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "KUV" / "a.txt"));
  EXPECT_EQ(ReadFile(folder.File("include.txt")).substr(0, 5), "b.txt");
}

// The rest of the window takes no drop.
TEST_F(DropTest, DropsElsewhereAreNotTakenIn) {
  PrepareWorkArea();
  TempFolder share;
  WriteFile(share.File("a.txt"), "a");
  Open();
  for (HWND target : {Main(), Control(IDOK), Control(IDC_RETURN), Control(IDC_CLOCK)}) {
    HDROP drop = MakeDrop({share.File("a.txt")});
    SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    GlobalFree(drop);
  }
  PumpPending();
  EXPECT_EQ(window->rows().Count(), 0);
  EXPECT_FALSE(fs::exists(folder.path() / "KUV" / "a.txt"));
  EXPECT_TRUE(answerer.Seen().empty());
}

// The take-in's refusals are boxes of the list, which the system hands to the window.
TEST_F(DropTest, ARefusedDropIsReportedInABoxOverTheWindow) {
  PrepareWorkArea();
  TempFolder share;
  fs::create_directory(share.path() / "old");
  Open();
  SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({share.File("old")})), 0);
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "old" + std::string(texts::take_in::kFolder));
  EXPECT_EQ(seen[0].icon, "error");
  EXPECT_EQ(seen[0].owner, Main());
  EXPECT_EQ(window->rows().Count(), 0);
}

// The shell hands over "plan." and "con.txt" as they are; a plain call would reach "plan"
// and the console. Both are refused with the reason, and "plan" stays unmarked.
TEST_F(DropTest, ADroppedNameTheSystemRewritesIsRefusedAndNoOtherFileIsTouched) {
  PrepareWorkArea();
  TempFolder share;
  WriteFile(share.File("plan"), "the other file");
  ASSERT_TRUE(platform::WriteFileInPlace(share.File("plan."), "dropped").ok());
  ASSERT_TRUE(platform::WriteFileInPlace(share.File("con.txt"), "dropped").ok());
  Open();
  SendMessageW(Control(IDC_INCLUDE_LIST), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({share.File("plan."), share.File("con.txt")})),
               0);
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, texts::take_in::UnsafeName("plan.", texts::kNameEndsInDotOrSpace));
  EXPECT_EQ(seen[1].text, texts::take_in::UnsafeName("con.txt", texts::kDeviceName));
  EXPECT_EQ(window->rows().Count(), 0);
  EXPECT_TRUE(platform::IsWritable(share.File("plan")));
  EXPECT_TRUE(platform::IsWritable(share.File("plan.")));
  EXPECT_FALSE(fs::exists(folder.path() / "KUV" / "plan"));
  platform::RemoveFile(share.File("plan."));
  platform::RemoveFile(share.File("con.txt"));
}

using ListTest = DeskWindowTest;

// A row whose work copy is gone still gets an image, the stand-in, after the tone, so
// that image i stays the image of row i.
TEST_F(ListTest, EveryLoadedRowHasItsImageAndAMissingWorkCopySoundsTheTone) {
  PrepareWorkArea(
      "gone.txt\nZ:\\share\\\n2026/01/02 03:04\nhere.txt\nZ:\\share\\\n2026/01/02 03:04\n");
  WriteFile(folder.File("KUV/here.txt"), "work copy");
  Open();
  HWND list = Control(IDC_INCLUDE_LIST);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].hertz, 500u);
  EXPECT_EQ(tones[0].milliseconds, 1000u);
  for (int row = 0; row < 2; ++row) {
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, row);
  }
}

// A click in the list view selects the row in the one list, and a selection made in the
// list shows in the list view; one row at most.
TEST_F(ListTest, SelectionIsTheOneListsSelection) {
  PrepareWorkArea("a.txt\nZ:\\s\\\n2026/01/02 03:04\nb.txt\nZ:\\s\\\n2026/01/02 03:04\n");
  WriteFile(folder.File("KUV/a.txt"), "a");
  WriteFile(folder.File("KUV/b.txt"), "b");
  Open();
  HWND list = Control(IDC_INCLUDE_LIST);
  auto selectedInView = [list](int row) {
    return SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED;
  };

  RECT row1 = {};
  row1.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
  const LPARAM at = MAKELPARAM(row1.left + 150, (row1.top + row1.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  PumpPending();
  EXPECT_EQ(window->rows().Selected(), 1) << "a click on the second column selects the row";

  window->rows().Select(0);
  EXPECT_TRUE(selectedInView(0));
  EXPECT_FALSE(selectedInView(1));
  window->rows().Select(-1);
  EXPECT_FALSE(selectedInView(0));
}

using CommandTest = DeskWindowTest;

// The buttons and the double-click reach their commands; with nothing selected each says
// so in the selection notice over the window.
TEST_F(CommandTest, ButtonsAndDoubleClickRunTheirCommands) {
  PrepareWorkArea();
  Open();
  for (int id : {IDC_RETURN, IDC_DISCARD, IDC_SOURCE_FOLDER, IDC_OPEN_WITH}) {
    SendMessageW(Control(id), BM_CLICK, 0, 0);
  }
  HWND list = Control(IDC_INCLUDE_LIST);
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 40));
  PumpPending();
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 5u);
  for (const SeenBox& box : seen) {
    EXPECT_EQ(box.text, texts::kNothingSelected);
    EXPECT_EQ(box.owner, Main());
  }
}

// Choosing a program for the work copy minimises the window first.
TEST_F(CommandTest, OpenWithMinimisesTheWindow) {
  PrepareWorkArea("a.unknownkind\nZ:\\s\\\n2026/01/02 03:04\n");
  WriteFile(folder.File("KUV/a.unknownkind"), "a");
  Open();
  window->rows().Select(0);
  SendMessageW(Control(IDC_OPEN_WITH), BM_CLICK, 0, 0);
  PumpPending();
  EXPECT_TRUE(IsIconic(Main()));
}

struct AboutRequest {
  const char* name;
  std::function<void(HWND main)> ask;
};

void PrintTo(const AboutRequest& request, std::ostream* out) { *out << request.name; }

class AboutBoxTest : public DeskWindowTest, public ::testing::WithParamInterface<AboutRequest> {};

// The About box opens from its button and from every system command 0x10 to 0x1F, as
// often as asked, one at a time, over the window.
TEST_P(AboutBoxTest, OpensDialog100OverTheWindow) {
  PrepareWorkArea();
  Open();
  GetParam().ask(Main());
  answerer.QueuePresses({IDCANCEL});
  GetParam().ask(Main());
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  for (const SeenBox& box : seen) {
    EXPECT_EQ(box.caption, texts::kAboutCaption);
    EXPECT_EQ(box.text,
              std::string(texts::kAboutVersion) + "|" + std::string(texts::kAboutCredit) + "|" +
                  std::string(texts::kAboutLicence));
    EXPECT_EQ(box.icon, "other") << "the program's icon";
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(box.owner, Main());
  }
  EXPECT_TRUE(IsWindowEnabled(Main())) << "the window is usable again";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AboutBoxTest,
    ::testing::Values(
        AboutRequest{"Button",
                     [](HWND main) { SendMessageW(GetDlgItem(main, IDC_ABOUT), BM_CLICK, 0, 0); }},
        AboutRequest{"SystemMenuEntry",
                     [](HWND main) { SendMessageW(main, WM_SYSCOMMAND, 0x10, 0); }},
        AboutRequest{"LowBitsSet", [](HWND main) { SendMessageW(main, WM_SYSCOMMAND, 0x1F, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeskWindowTest, OtherSystemCommandsDoNotOpenTheAboutBox) {
  PrepareWorkArea();
  Open();
  SendMessageW(Main(), WM_SYSCOMMAND, 0x20, 0);
  SendMessageW(Main(), WM_SYSCOMMAND, 0x0F, 0);
  PumpPending();
  EXPECT_TRUE(answerer.Seen().empty());
}

struct Closing {
  const char* name;
  std::function<void(HWND main)> close;
};

void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }

class ClosingTest : public DeskWindowTest, public ::testing::WithParamInterface<Closing> {};

// Keys go through the window's own loop, as the user's would.
TEST_P(ClosingTest, EndsTheModalLoop) {
  PrepareWorkArea();
  Open();
  GetParam().close(Main());
  RunUntilClosed();
  EXPECT_TRUE(window->closed());
  EXPECT_FALSE(IsWindow(Main()));
}

void PostKey(HWND main, WPARAM key) {
  HWND focus = GetFocus();
  PostMessageW(focus != nullptr ? focus : main, WM_KEYDOWN, key, 1);
  PostMessageW(focus != nullptr ? focus : main, WM_KEYUP, key, 0xC0000001);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingTest,
    ::testing::Values(Closing{"Escape", [](HWND main) { PostKey(main, VK_ESCAPE); }},
                      Closing{"Enter", [](HWND main) { PostKey(main, VK_RETURN); }},
                      Closing{
                          "CloseButton",
                          [](HWND main) { PostMessageW(GetDlgItem(main, IDOK), BM_CLICK, 0, 0); }},
                      Closing{"SystemMenuClose",
                              [](HWND main) { PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The tooltips learn of the mouse from the window's loop, before the dialog's keyboard
// handling sees the message.
TEST_F(DeskWindowTest, LoopRelaysMessagesToTheTooltipsFirst) {
  PrepareWorkArea();
  Open();
  static std::vector<UINT> relayed;
  relayed.clear();
  SUBCLASSPROC record = [](HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) -> LRESULT {
    if (m == TTM_RELAYEVENT) relayed.push_back(reinterpret_cast<const MSG*>(lp)->message);
    return DefSubclassProc(w, m, wp, lp);
  };
  SetWindowSubclass(window->tooltip(), record, 1, 0);
  MSG move = {};
  move.hwnd = Control(IDC_RETURN);
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(5, 5);
  window->PreTranslateMessage(move);
  MSG escape = {};
  escape.hwnd = Control(IDOK);
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  escape.lParam = 1;
  EXPECT_TRUE(window->PreTranslateMessage(escape)) << "the dialog's keyboard handling took it";
  EXPECT_EQ(relayed, (std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN}));
  EXPECT_TRUE(window->closed());
}

}  // namespace
}  // namespace ruduvive::testing
