// A return killed at each OS call from the replace of the shared file to its end, in a
// child process that ends itself (TerminateProcess) just before that call. ReplaceFileW
// is run both as Wine has it and as Windows documents its steps (the old file moved to
// the backup name, then the copy renamed onto the file's name, each a call a kill can
// precede). After any kill the next start finds the file under its own name, says so
// where it had to put it back, and the next return goes through.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ops/command_faults.h"
#include "ops/texts/killed_replace_texts.h"
#include "platform/path_text.h"
#include "platform/win32/os_calls.h"
#include "store/file_tool.h"
#include "support/recording_desktop.h"

namespace ruduvive::testing {
namespace {

namespace fs = std::filesystem;
using platform::win32::Os;

// The child's orders, in its environment: "KILL-AT STEPWISE" (0: never killed).
constexpr wchar_t kOrders[] = L"RUDUVIVE_KILLED_RETURN";
constexpr UINT kKilled = 9;
// Only there so that a hung child cannot hang the run.
constexpr DWORD kChildDeadlineMs = 120'000;

// ReplaceFileW by the steps Windows documents: the replaced file moved to the backup
// name (without one, to a temporary name the system picks, removed at the end), then the
// replacement renamed onto the replaced file's name. Each through the table, so that a
// kill can fall between them.
BOOL WINAPI StepwiseReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD,
                            LPVOID, LPVOID) {
  const std::wstring aside = backup != nullptr ? backup : std::wstring(replaced) + L"~RF1a2b.TMP";
  if (!Os().MoveFileExW(replaced, aside.c_str(), MOVEFILE_WRITE_THROUGH)) return FALSE;
  if (!Os().MoveFileExW(replacement, replaced, MOVEFILE_WRITE_THROUGH)) {
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
  }
  if (backup == nullptr) Os().DeleteFileW(aside.c_str());
  return TRUE;
}

// The command as the child runs it: the desk's rows from the current folder, OK to every
// question, the one row returned. Used by the parent too, to count the calls.
void ReturnTheOneRow(bool stepwise) {
  ScriptedMessages boxes;
  boxes.QueueAnswers({true, true, true});
  RecordingIcons icons;
  ScriptedShell shell;
  IncludeList rows;
  CDropListCtrl list{rows, boxes, icons};
  CFilerDlg dlg{list, boxes, shell};
  list.LoadIncludeList();
  rows.Select(0);
  std::optional<ReplaceCall> steps;
  if (stepwise) steps.emplace(Os().ReplaceFileW, StepwiseReplace);
  dlg.ReturnFile();
}

// Runs before the tests when the environment holds orders, and ends the process.
class KilledReturnChild : public ::testing::Environment {
 public:
  void SetUp() override {
    wchar_t orders[64];
    if (GetEnvironmentVariableW(kOrders, orders, 64) == 0) return;
    int killAt = 0, stepwise = 0;
    if (swscanf(orders, L"%d %d", &killAt, &stepwise) != 2) ExitProcess(4);
    std::optional<OnCall> kill;
    if (killAt > 0) {
      kill.emplace("*", killAt, "", platform::seam::When::kBefore,
                   [] { TerminateProcess(GetCurrentProcess(), kKilled); });
    }
    ReturnTheOneRow(stepwise != 0);
    ExitProcess(0);
  }
};
[[maybe_unused]] ::testing::Environment* const kChild =
    ::testing::AddGlobalTestEnvironment(new KilledReturnChild);

std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

// The child's exit code; -1 when it could not start or hung.
int RunChild(int killAt, bool stepwise) {
  const std::wstring orders = std::to_wstring(killAt) + (stepwise ? L" 1" : L" 0");
  SetEnvironmentVariableW(kOrders, orders.c_str());
  const std::wstring self = OwnPath();
  std::wstring commandLine = L"\"" + self + L"\"";
  // The child's GoogleTest banner would only clutter the test's own output.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = nowhere;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  const bool started = CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &info) != FALSE;
  SetEnvironmentVariableW(kOrders, nullptr);
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
  if (!started) return -1;
  CloseHandle(info.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(info.hProcess, kChildDeadlineMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(info.hProcess, &code);
  } else {
    TerminateProcess(info.hProcess, 1);
  }
  CloseHandle(info.hProcess);
  return static_cast<int>(code);
}

class KilledReturnTest : public CommandFaultTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The shared folder with plan.txt alone, taken in afresh with an edited work copy.
  void TakenInAfresh() {
    for (const char* folder : {"share", "KUV"}) {
      for (auto& entry : fs::directory_iterator(temp_.path() / folder)) {
        if (!entry.is_regular_file()) continue;
        platform::SetWritable(PathText(entry.path()));
        fs::remove(entry.path());
      }
    }
    WriteFile(work_area::IncludeFile(), "");
    rows.Clear();
    TakeInEdited("plan.txt");
    boxes.boxes.clear();
  }

  static std::string PathText(const fs::path& path) {
    auto u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
  }

  std::string ShareListing() {
    std::string names;
    for (auto& entry : fs::directory_iterator(temp_.path() / "share")) {
      names += " " + PathText(entry.path().filename());
    }
    return names;
  }

  // The copy's temporary that a kill left in the share; empty when there is none.
  std::string TemporaryLeft() {
    for (auto& entry : fs::directory_iterator(temp_.path() / "share")) {
      const std::string name = PathText(entry.path().filename());
      if (platform::IsCopyTemporaryName(name)) return Shared(name);
    }
    return {};
  }
};

TEST_P(KilledReturnTest, AfterAKillAtAnyCallOfTheReplaceTheNextStartPutsTheFileBack) {
  const bool stepwise = GetParam();
  const std::string source = Shared("plan.txt");
  const std::string backup = platform::ReplacedBackupFor(source);
  TakenInAfresh();
  int firstOfReplace = -1, calls = 0;
  {
    RecordCalls recorded;
    ReturnTheOneRow(stepwise);
    // From the lifting of the source's mark just before the replace to the end.
    const int replace = recorded.Position(Calls().replaceKeeping, source);
    ASSERT_NE(replace, -1) << recorded.Text();
    for (int i = replace; i >= 0 && firstOfReplace == -1; --i) {
      if (recorded.Sequence()[i].call == std::string("SetFileAttributesW")) firstOfReplace = i;
    }
    ASSERT_NE(firstOfReplace, -1) << recorded.Text();
    calls = static_cast<int>(recorded.Sequence().size());
  }
  ASSERT_EQ(ReadFile(source), "new") << "the return without a kill did not go through";

  int putBack = 0;
  for (int nth = firstOfReplace + 1; nth <= calls; ++nth) {
    SCOPED_TRACE("killed before call " + std::to_string(nth) + " of " + std::to_string(calls));
    TakenInAfresh();
    ASSERT_EQ(RunChild(nth, stepwise), static_cast<int>(kKilled));
    const bool goneFromItsName = !Exists(source);
    const std::string left = ShareListing();
    const std::string temporary = TemporaryLeft();
    CFilerDlg next(list, boxes, shell);
    ASSERT_EQ(next.Start(), StartOutcome::kStarted);

    ASSERT_TRUE(Exists(source)) << "left in the share:" << left;
    const std::string content = ReadFile(source);
    EXPECT_TRUE(content == "old" || content == "new") << content;
    EXPECT_FALSE(Exists(backup)) << "left in the share:" << left;
    if (goneFromItsName) {
      // The copy is whole before the replace begins: it is the version put back.
      ++putBack;
      EXPECT_EQ(content, "new");
      EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                                 {"notice", texts::ReturnedVersionPutBack("plan.txt", temporary)},
                                 {"notice", texts::OldVersionRemoved("plan.txt", backup)}}))
          << "left in the share:" << left;
      EXPECT_FALSE(platform::IsWritable(source)) << "the row is listed, its source must be marked";
    }
    // Killed once the work copy had gone: returned, but for the row.
    if (SavedRows().empty() || !Exists(WorkCopy("plan.txt"))) {
      EXPECT_EQ(content, "new");
      continue;
    }
    EXPECT_EQ(ReadFile(WorkCopy("plan.txt")), "new");
    boxes.boxes.clear();
    boxes.QueueAnswers({true, true, true});
    SelectRow("plan.txt");
    EXPECT_EQ(next.ReturnFile(), CommandOutcome::kDone) << ::testing::PrintToString(boxes.boxes);
    EXPECT_EQ(ReadFile(source), "new");
    EXPECT_TRUE(SavedRows().empty());
  }
  // Only Windows' own steps leave the file gone from its name; Wine's call is one step.
  if (stepwise) {
    EXPECT_GT(putBack, 0) << "no kill fell between the replace's two renames";
  }
}

INSTANTIATE_TEST_SUITE_P(Replace, KilledReturnTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AsWindowsDocuments" : "AsWine"; });

}  // namespace
}  // namespace ruduvive::testing
