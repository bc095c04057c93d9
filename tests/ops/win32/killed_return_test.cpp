// A return killed at each OS call from the replace of the shared file to its end, in a
// child process that ends itself (TerminateProcess) just before that call. ReplaceFileW
// is run both as Wine has it and as Windows documents its steps (the old file moved to
// the backup name, then the copy renamed onto the file's name, each a call a kill can
// precede). After any kill the next start finds the file under its own name, says so
// where it had to put it back, and the next return goes through.

#include <windows.h>

#include <filesystem>
#include <sstream>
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

// Set in the child's environment: the child reads its orders from kOrdersFile in the
// current folder, a line each: whether ReplaceFileW goes stepwise (0 or 1), the call to
// be killed before, which of its kind (counted from 1), and the path part that names it.
constexpr wchar_t kOrders[] = L"RUDUVIVE_KILLED_RETURN";
constexpr char kOrdersFile[] = "killed-return-orders.txt";

struct KillPoint {
  std::string call;
  int nth = 0;
  std::string on;
};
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
    wchar_t flag[8];
    if (GetEnvironmentVariableW(kOrders, flag, 8) == 0) return;
    std::istringstream orders(ReadFile(kOrdersFile));
    int stepwise = 0;
    KillPoint point;
    orders >> stepwise >> point.call >> point.nth;
    orders.ignore(1);
    std::getline(orders, point.on);
    if (!orders) ExitProcess(4);
    OnCall kill(point.call.c_str(), point.nth, point.on, platform::seam::When::kBefore,
                [] { TerminateProcess(GetCurrentProcess(), kKilled); });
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
int RunChild(const KillPoint& point, bool stepwise) {
  WriteFile(kOrdersFile, std::string(stepwise ? "1 " : "0 ") + point.call + " " +
                             std::to_string(point.nth) + "\n" + point.on);
  SetEnvironmentVariableW(kOrders, L"1");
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

// A temporary's name holds the process that made it: the child's differs from the
// parent's, so a call on one is named by the part before.
std::string PathPartOf(const std::string& subject) {
  const std::size_t temporary = subject.find(".kuvcopy");
  return temporary == std::string::npos ? subject : subject.substr(0, temporary + 8);
}

// Each call of the recorded return from the lifting of the source's mark just before
// the replace to the end, named as a trap names it: its call, which of its kind on
// its path, and its path.
std::vector<KillPoint> KillPointsOfTheReplace(
    const std::vector<platform::seam::RecordedCall>& calls, const std::string& source) {
  std::size_t first = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].call == "ReplaceFileW" && calls[i].subject.find(source) != std::string::npos) {
      first = i;
      break;
    }
  }
  if (first == calls.size()) return {};
  while (first > 0 && calls[first].call != "SetFileAttributesW") --first;
  std::vector<KillPoint> points;
  for (std::size_t i = first; i < calls.size(); ++i) {
    KillPoint point{calls[i].call, 0, PathPartOf(calls[i].subject)};
    for (std::size_t j = 0; j <= i; ++j) {
      if (calls[j].call == point.call && calls[j].subject.find(point.on) != std::string::npos) {
        ++point.nth;
      }
    }
    points.push_back(point);
  }
  return points;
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
  std::vector<KillPoint> points;
  {
    RecordCalls recorded;
    ReturnTheOneRow(stepwise);
    points = KillPointsOfTheReplace(recorded.Sequence(), source);
  }
  ASSERT_FALSE(points.empty());
  ASSERT_EQ(ReadFile(source), "new") << "the return without a kill did not go through";

  int putBack = 0;
  for (const KillPoint& point : points) {
    SCOPED_TRACE("killed before " + point.call + " #" + std::to_string(point.nth) + " on " +
                 point.on);
    TakenInAfresh();
    ASSERT_EQ(RunChild(point, stepwise), static_cast<int>(kKilled));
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
