// The Windows window from the keyboard: the row's context menu as the menu key asks for
// it (WM_CONTEXTMENU with -1), its entries chosen by their keys, the list's Delete, the
// buttons' access keys through the dialog's keyboard handling, and the focus shown.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ops/texts/discard_file_texts.h"
#include "ops/texts/restore_texts.h"
#include "ops/texts/selection_texts.h"
#include "ops/texts/window_texts.h"
#include "platform/win32/wide_text.h"
#include "support/files.h"
#include "ui/win32/resource_ids.h"
#include "window_fixture.h"

namespace ruduvive::testing {
namespace {

using platform::win32::Narrow;

struct MenuItem {
  UINT id;  // 0 for a separator
  std::string text;
  bool isDefault;
};

// Watches the window's popup menus: reads the menu as it opens, then sends the menu
// window `key` as typed (a letter chooses its entry; Escape closes the menu).
class MenuWatch {
 public:
  MenuWatch(HWND owner, WPARAM key) : owner_(owner), key_(key) {
    SetWindowSubclass(owner_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~MenuWatch() { RemoveWindowSubclass(owner_, Proc, 1); }
  std::vector<MenuItem> items;
  int opened = 0;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR, DWORD_PTR self) {
    auto* watch = reinterpret_cast<MenuWatch*>(self);
    if (message == WM_INITMENUPOPUP) watch->Read(reinterpret_cast<HMENU>(wParam));
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !watch->keySent_) {
      watch->keySent_ = true;
      const auto menuWindow = reinterpret_cast<HWND>(lParam);
      if (watch->key_ == VK_ESCAPE) {
        PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
      } else {
        PostMessageW(menuWindow, WM_CHAR, watch->key_, 0);
      }
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  void Read(HMENU menu) {
    ++opened;
    const UINT defaultId = GetMenuDefaultItem(menu, FALSE, 0);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      MENUITEMINFOW info = {};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
      info.dwTypeData = text;
      info.cch = 256;
      GetMenuItemInfoW(menu, i, TRUE, &info);
      const bool separator = info.fType & MFT_SEPARATOR;
      items.push_back({separator ? 0 : info.wID, Narrow(text), info.wID == defaultId});
    }
  }

  HWND owner_;
  WPARAM key_;
  bool keySent_ = false;
};

class KeyboardTest : public DeskWindowTest {
 protected:
  // One row whose work copy is there; its source is not, so nothing the commands start
  // leaves the test.
  void OneRowSelected() {
    PrepareWorkArea("plan.txt\r\nZ:\\nowhere\\\r\n2026/01/02 03:04\r\n");
    WriteFile(folder.File("KUV\\plan.txt"), "edit");
    Open();
    window->rows().Select(0);
  }
  // The menu key's request, as the list view hands it to its parent.
  void PressMenuKey() {
    SendMessageW(Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control(IDC_INCLUDE_LIST)), -1);
  }
};

TEST_F(KeyboardTest, TheMenuKeyOnTheSelectedRowOffersEveryRowCommandThenAbout) {
  OneRowSelected();
  MenuWatch watch(Main(), VK_ESCAPE);
  PressMenuKey();
  ASSERT_EQ(watch.opened, 1);
  using texts::WithAccessKey;
  const std::vector<std::pair<UINT, std::string>> expected = {
      {IDM_OPEN, WithAccessKey(texts::kOpenEntry) + "\tCtrl+O"},
      {IDM_OPEN_WITH, WithAccessKey(texts::kOpenWithName) + "..."},
      {IDM_SOURCE_FOLDER, WithAccessKey(texts::kSourceFolderName)},
      {0, ""},
      {IDM_RETURN, WithAccessKey(texts::kReturnName)},
      {IDM_DISCARD, WithAccessKey(texts::kDiscardName) + "\tDel"},
      {IDM_RESTORE, std::string(texts::restore::kMenuEntry)},
      {0, ""},
      {IDM_ROW_ABOUT, std::string(texts::kAboutMenuEntry)},
  };
  ASSERT_EQ(watch.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(watch.items[i].id, expected[i].first);
    if (expected[i].first != 0) {
      EXPECT_EQ(watch.items[i].text, expected[i].second);
    }
    EXPECT_EQ(watch.items[i].isDefault, expected[i].first == IDM_OPEN) << "a double-click's entry";
  }
  EXPECT_TRUE(answerer.Seen().empty()) << "closed without a choice, nothing ran";

  window->rows().Select(-1);
  MenuWatch none(Main(), VK_ESCAPE);
  PressMenuKey();
  EXPECT_EQ(none.opened, 0) << "no row, no row menu";
}

// Chosen by its key in the open menu, an entry runs its command on the row.
TEST_F(KeyboardTest, EntriesChosenByTheirKeysRunTheirCommands) {
  OneRowSelected();
  {
    MenuWatch watch(Main(), 'a');
    PressMenuKey();
  }
  {
    answerer.QueuePresses({IDCANCEL});
    MenuWatch watch(Main(), 'd');
    PressMenuKey();
  }
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, texts::kAboutCaption);
  EXPECT_EQ(seen[1].text, texts::discard_file::ConfirmErase("plan.txt"));
  EXPECT_EQ(window->rows().Count(), 1) << "the discard was cancelled";
}

// Delete in the list asks to discard the row; Alt with a button's key presses the button
// through the dialog's keyboard handling, wherever the focus is.
TEST_F(KeyboardTest, DeleteInTheListAndTheButtonsAccessKeys) {
  OneRowSelected();
  HWND list = Control(IDC_INCLUDE_LIST);
  SetFocus(list);
  answerer.QueuePresses({IDCANCEL});
  SendMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
  PumpPending();

  window->rows().Select(-1);
  for (WPARAM key : {'r', 'd', 'f', 'w'}) {
    MSG message = {};
    message.hwnd = list;
    message.message = WM_SYSCHAR;
    message.wParam = key;
    EXPECT_TRUE(window->PreTranslateMessage(message)) << static_cast<char>(key);
  }
  PumpPending();
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].text, texts::discard_file::ConfirmErase("plan.txt"));
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].text, texts::kNothingSelected);
}

// The focus cue is not kept back until the keyboard is first used, and the selected row
// carries the focus the list view draws.
TEST_F(KeyboardTest, TheFocusShowsOnTheSelectedRow) {
  OneRowSelected();
  HWND list = Control(IDC_INCLUDE_LIST);
  EXPECT_EQ(SendMessageW(list, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
  EXPECT_TRUE(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_FOCUSED) & LVIS_FOCUSED);
}

}  // namespace
}  // namespace ruduvive::testing
