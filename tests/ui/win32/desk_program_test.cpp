// RUDuvive.exe itself, started as a user starts it: one desk at a time, silently, and
// files on a later start's command line handed to the desk that runs.
// These tests share the one instance name with every desk, so they run alone.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ops/texts/include_file_texts.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// Only there so that a broken desk cannot hang the run.
constexpr DWORD kDeadlineMs = 60'000;

// The build gives the program's Unix path; Wine shows the Unix root as drive Z.
std::wstring DeskProgram() {
  const char* unixPath = std::getenv("RUDUVIVE_DESK_EXE");
  if (unixPath == nullptr) return L"";
  std::wstring path = L"Z:" + platform::win32::Widen(unixPath);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

struct WindowsOf {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM found) {
  auto* of = reinterpret_cast<WindowsOf*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == of->process && IsWindowVisible(window)) of->windows.push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleWindowsOf(DWORD process) {
  WindowsOf found{process, {}};
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

class Desk {
 public:
  // Started in `folder`, with `files` as its arguments (relative ones against `folder`).
  explicit Desk(const std::filesystem::path& folder, const std::vector<std::wstring>& files = {}) {
    std::wstring commandLine = L"\"" + DeskProgram() + L"\"";
    for (const std::wstring& file : files) commandLine += L" \"" + file + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.wstring().c_str(), &startup, &process_);
    if (started_) CloseHandle(process_.hThread);
  }
  ~Desk() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, kDeadlineMs);
    }
    CloseHandle(process_.hProcess);
  }

  bool started() const { return started_; }

  // The desk's main window once it shows; null when the desk ended or never showed it.
  HWND AwaitWindow() {
    for (DWORD waited = 0; waited < kDeadlineMs; waited += 50) {
      for (HWND window : VisibleWindowsOf(process_.dwProcessId)) {
        if (GetDlgItem(window, 1000) != nullptr) return window;
      }
      if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }

  // The exit status once the desk has ended by itself; -1 while it still runs.
  int AwaitEnd() {
    if (WaitForSingleObject(process_.hProcess, kDeadlineMs) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
  }

  DWORD id() const { return process_.dwProcessId; }

  // The next box the desk shows, answered with OK: its caption and text, or empty
  // texts when none showed.
  std::pair<std::string, std::string> AnswerBox() {
    for (DWORD waited = 0; waited < kDeadlineMs; waited += 50) {
      for (HWND window : VisibleWindowsOf(process_.dwProcessId)) {
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (std::wstring(className) != L"#32770" || GetDlgItem(window, 1000) != nullptr) continue;
        if (std::count(answered_.begin(), answered_.end(), window) > 0) continue;
        answered_.push_back(window);
        wchar_t caption[128] = {};
        GetWindowTextW(window, caption, 128);
        wchar_t text[512] = {};
        GetDlgItemTextW(window, 0xFFFF, text, 512);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return {platform::win32::Narrow(caption), platform::win32::Narrow(text)};
      }
      if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return {};
    }
    return {};
  }

 private:
  PROCESS_INFORMATION process_ = {};
  bool started_ = false;
  std::vector<HWND> answered_;
};

bool MarkedReadOnly(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Waits for the desk to take the file in: it is marked read-only at its source once its
// work copy is whole. False only when that never happens.
bool AwaitTakenIn(const std::filesystem::path& file) {
  for (DWORD waited = 0; waited < kDeadlineMs; waited += 50) {
    if (MarkedReadOnly(file)) return true;
    Sleep(50);
  }
  return false;
}

// Esc, as the user presses it on the control that has the focus.
void PressEscape(HWND deskWindow) {
  GUITHREADINFO gui = {};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(GetWindowThreadProcessId(deskWindow, nullptr), &gui);
  HWND target = gui.hwndFocus != nullptr ? gui.hwndFocus : deskWindow;
  PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}

class DeskProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(DeskProgram().empty()) << "RUDUVIVE_DESK_EXE names no program";
    // A complete working area: the start shows no notices.
    std::filesystem::create_directories(folder.path() / "KUV" / "BACKUP");
    WriteFile(folder.File("include.txt"), "");
  }

  TempFolder folder;
};

TEST_F(DeskProgramTest, ASecondStartEndsAtOnceWithoutAWindowWhileTheFirstRuns) {
  Desk first(folder.path());
  ASSERT_TRUE(first.started());
  HWND window = first.AwaitWindow();
  ASSERT_NE(window, nullptr) << "the first desk shows its window";

  Desk second(folder.path());
  ASSERT_TRUE(second.started());
  EXPECT_NE(second.AwaitEnd(), -1) << "the second desk ends by itself";
  EXPECT_TRUE(VisibleWindowsOf(second.id()).empty());
  EXPECT_EQ(VisibleWindowsOf(first.id()).size(), 1u) << "the first shows nothing new";

  PressEscape(window);
  EXPECT_EQ(first.AwaitEnd(), 0) << "Esc ends the desk";

  Desk after(folder.path());
  HWND again = after.AwaitWindow();
  EXPECT_NE(again, nullptr) << "a start after the first has ended runs normally";
  if (again != nullptr) PostMessageW(again, WM_CLOSE, 0, 0);
  EXPECT_EQ(after.AwaitEnd(), 0);
}

// The first desk busy in a modal box still keeps the second one out.
TEST_F(DeskProgramTest, ASecondStartEndsAlsoWhileTheFirstShowsTheAboutBox) {
  Desk first(folder.path());
  HWND window = first.AwaitWindow();
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_SYSCOMMAND, 0x10, 0);
  for (int i = 0; i < 1200 && VisibleWindowsOf(first.id()).size() < 2; ++i) Sleep(50);
  ASSERT_EQ(VisibleWindowsOf(first.id()).size(), 2u) << "the About box shows";

  Desk second(folder.path());
  EXPECT_NE(second.AwaitEnd(), -1) << "the second desk ends by itself";
  EXPECT_TRUE(VisibleWindowsOf(second.id()).empty());

  EXPECT_EQ(first.AnswerBox().second, "") << "the About box, which has no message text";
  for (int i = 0; i < 1200 && VisibleWindowsOf(first.id()).size() > 1; ++i) Sleep(50);
  PressEscape(window);
  EXPECT_EQ(first.AwaitEnd(), 0);
}

// Another kind of object bearing the instance name: the desk starts without a guard.
TEST_F(DeskProgramTest, AnObjectOfAnotherKindWithTheNameDoesNotStopTheDesk) {
  HANDLE impostor = CreateEventW(nullptr, TRUE, FALSE, L"pszRudUviveAppInstance");
  ASSERT_NE(impostor, nullptr);
  Desk desk(folder.path());
  HWND window = desk.AwaitWindow();
  EXPECT_NE(window, nullptr);
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(desk.AwaitEnd(), 0);
  CloseHandle(impostor);
}

// An include file that cannot be read stops the desk before its window shows: the
// error box, which names the file in full and the system's reason, then the end with
// status -1.
TEST_F(DeskProgramTest, AnUnreadableIncludeFileEndsTheDeskWithStatusMinusOne) {
  std::filesystem::remove(folder.path() / "include.txt");
  std::filesystem::create_directory(folder.path() / "include.txt");
  Desk desk(folder.path());
  const std::string shown = desk.AnswerBox().second;
  const std::string stop = std::string(texts::kIncludeFileCannotOpen) + "\n" +
                           platform::win32::Narrow((folder.path() / "include.txt").wstring()) +
                           "\nCreateFileW: ";
  EXPECT_EQ(shown.substr(0, stop.size()), stop);
  EXPECT_GT(shown.size(), stop.size()) << "the system's text follows its call";
  EXPECT_EQ(desk.AwaitEnd(), -1);
}

// In an empty folder the desk says what it made, each time in a box of its own bearing
// the program's name, and then shows its window.
TEST_F(DeskProgramTest, StartInAnEmptyFolderShowsThreeNoticesThenTheWindow) {
  std::filesystem::remove_all(folder.path() / "KUV");
  std::filesystem::remove(folder.path() / "include.txt");
  Desk desk(folder.path());
  for (int notice = 0; notice < 3; ++notice) {
    const auto [caption, text] = desk.AnswerBox();
    EXPECT_EQ(caption, "RUDuvive") << notice;
    EXPECT_FALSE(text.empty()) << notice;
  }
  HWND window = desk.AwaitWindow();
  ASSERT_NE(window, nullptr);
  PressEscape(window);
  EXPECT_EQ(desk.AwaitEnd(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "KUV" / "BACKUP"));
}

// The desk speaks its user's UI language: Japanese to a Japanese user, English to any
// other. The tests run as a Japanese user; win32.DeskSpeaksEnglishToAnEnglishUser runs
// this one again as an English one (Wine takes the UI language from the Unix locale it
// starts in), and says which it must be in RUDUVIVE_TEST_UI_LANGUAGE.
TEST_F(DeskProgramTest, SpeaksTheUsersUILanguage) {
  const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  if (const char* expected = std::getenv("RUDUVIVE_TEST_UI_LANGUAGE")) {
    ASSERT_EQ(japanese ? "ja" : "en", std::string(expected));
  }
  const struct {
    const char* caption;
    const char* closeButton;
    const char* returnButton;
  } english = {"RUDuvive 2.0", "Close", "&Return to Source"},
    inJapanese = {"くぶridarver2.0", "閉じる", "元の場所に返す(&R)"};
  const auto& user = japanese ? inJapanese : english;
  Desk desk(folder.path());
  HWND window = desk.AwaitWindow();
  ASSERT_NE(window, nullptr);
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  EXPECT_EQ(platform::win32::Narrow(text), user.caption);
  GetDlgItemTextW(window, IDOK, text, 128);
  EXPECT_EQ(platform::win32::Narrow(text), user.closeButton);
  GetDlgItemTextW(window, 1008, text, 128);  // the return button's name, behind its picture
  EXPECT_EQ(platform::win32::Narrow(text), user.returnButton);
  PressEscape(window);
  EXPECT_EQ(desk.AwaitEnd(), 0);
}

// Explorer's "Send to" starts the desk with the files as arguments: the first start takes
// them in as a drop would, once its window shows.
TEST_F(DeskProgramTest, AFirstStartWithFilesTakesThemIn) {
  TempFolder share;
  WriteFile(share.File("plan.txt"), "plan");
  WriteFile(share.File("memo.txt"), "memo");
  Desk desk(folder.path(), {(share.path() / "plan.txt").wstring(),
                            (share.path() / "memo.txt").wstring()});
  HWND window = desk.AwaitWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(AwaitTakenIn(share.path() / "memo.txt"));
  EXPECT_TRUE(MarkedReadOnly(share.path() / "plan.txt"));
  EXPECT_EQ(ReadFile(folder.File("KUV/plan.txt")), "plan");
  EXPECT_EQ(ReadFile(folder.File("KUV/memo.txt")), "memo");
  PressEscape(window);
  EXPECT_EQ(desk.AwaitEnd(), 0);
  const std::string rows = ReadFile(folder.File("include.txt"));
  EXPECT_NE(rows.find("plan.txt"), std::string::npos) << rows;
  EXPECT_NE(rows.find("memo.txt"), std::string::npos) << rows;
}

// Each later start with files hands them to the running desk and ends without a window;
// a relative name is meant against the folder of the start that named it.
TEST_F(DeskProgramTest, StartsWithFilesWhileOneRunsHandThemToIt) {
  TempFolder share;
  WriteFile(share.File("plan.txt"), "plan");
  WriteFile(share.File("memo.txt"), "memo");
  Desk first(folder.path());
  HWND window = first.AwaitWindow();
  ASSERT_NE(window, nullptr);

  Desk second(share.path(), {L"plan.txt"});
  EXPECT_EQ(second.AnswerBox().second, "") << "the second start shows no box";
  EXPECT_EQ(second.AwaitEnd(), 0) << "the second start ends by itself";
  EXPECT_TRUE(VisibleWindowsOf(second.id()).empty());
  EXPECT_TRUE(AwaitTakenIn(share.path() / "plan.txt"));

  Desk third(folder.path(), {(share.path() / "memo.txt").wstring()});
  EXPECT_EQ(third.AnswerBox().second, "");
  EXPECT_EQ(third.AwaitEnd(), 0);
  EXPECT_TRUE(AwaitTakenIn(share.path() / "memo.txt"));
  EXPECT_EQ(ReadFile(folder.File("KUV/memo.txt")), "memo");

  EXPECT_EQ(VisibleWindowsOf(first.id()).size(), 1u) << "the first desk shows no box";
  PressEscape(window);
  EXPECT_EQ(first.AwaitEnd(), 0);
  const std::string rows = ReadFile(folder.File("include.txt"));
  EXPECT_NE(rows.find("plan.txt"), std::string::npos) << rows;
  EXPECT_NE(rows.find("memo.txt"), std::string::npos) << rows;
}

}  // namespace
}  // namespace ruduvive::testing
