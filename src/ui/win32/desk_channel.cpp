#include "ui/win32/desk_channel.h"

#include <utility>

namespace ruduvive::win32 {
namespace {

constexpr wchar_t kChannelClass[] = L"RUDuviveDeskChannel";
// Marks the message as a hand-over of files, in the form the desk reads.
constexpr ULONG_PTR kHandedFiles = 0x52554446;  // "RUDF"
// Posted by the channel to itself: the desk's loop wakes and takes the files in.
constexpr UINT kFilesWaiting = WM_APP + 1;
// A desk that has just taken the guard makes its channel at once; a start waits this
// long for it before it gives up.
constexpr int kFindTries = 50;
constexpr DWORD kFindPauseMs = 100;
// The desk answers between any two messages, also in a box's loop.
constexpr UINT kAnswerTimeoutMs = 10'000;

// The user's security identifier of the process, as bytes; empty when unknown.
std::vector<BYTE> UserOfProcess(DWORD processId) {
  std::vector<BYTE> sid;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return sid;
  HANDLE token = nullptr;
  if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
      PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
      const auto* bytes = static_cast<const BYTE*>(user);
      sid.assign(bytes, bytes + GetLengthSid(user));
    }
    CloseHandle(token);
  }
  CloseHandle(process);
  return sid;
}

// The window belongs to a process of this user in this session.
bool OfThisUser(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == 0) return false;
  DWORD theirSession = 0;
  DWORD ourSession = 0;
  if (!ProcessIdToSessionId(process, &theirSession) ||
      !ProcessIdToSessionId(GetCurrentProcessId(), &ourSession) || theirSession != ourSession) {
    return false;
  }
  const std::vector<BYTE> theirs = UserOfProcess(process);
  return !theirs.empty() && theirs == UserOfProcess(GetCurrentProcessId());
}

HWND FindDeskOfThisUser() {
  for (HWND desk = FindWindowExW(nullptr, nullptr, kChannelClass, nullptr); desk != nullptr;
       desk = FindWindowExW(nullptr, desk, kChannelClass, nullptr)) {
    if (OfThisUser(desk)) return desk;
  }
  return nullptr;
}

std::vector<std::string> PathsIn(const COPYDATASTRUCT& data) {
  std::vector<std::string> paths;
  const auto* bytes = static_cast<const char*>(data.lpData);
  std::string path;
  for (DWORD i = 0; i < data.cbData; ++i) {
    if (bytes[i] != '\0') {
      path.push_back(bytes[i]);
    } else if (!path.empty()) {
      paths.push_back(std::move(path));
      path.clear();
    }
  }
  return paths;
}

}  // namespace

DeskChannel::DeskChannel() {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kChannelClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
  // A top-level window that is never shown rather than a message-only one: Wine finds
  // no message-only window by its class.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kChannelClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return;
  // Other processes' messages arrive only while this thread reads its queue, so none
  // comes before the procedure knows the channel.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

DeskChannel::~DeskChannel() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void DeskChannel::Hold(std::vector<std::string> files) {
  if (!files.empty()) waiting_.push_back(std::move(files));
}

std::deque<std::vector<std::string>> DeskChannel::TakeWaiting() { return std::exchange(waiting_, {}); }

LRESULT CALLBACK DeskChannel::WindowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  auto* self = reinterpret_cast<DeskChannel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_COPYDATA && self != nullptr) {
    return self->Receive(reinterpret_cast<HWND>(wParam),
                         *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  }
  if (message == kFilesWaiting) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Only copied here: the sender waits for the answer, and the take-in's boxes come later,
// from the desk's own loop.
bool DeskChannel::Receive(HWND sender, const COPYDATASTRUCT& data) {
  if (data.dwData != kHandedFiles || sender == nullptr || !OfThisUser(sender)) return false;
  std::vector<std::string> paths = PathsIn(data);
  if (paths.empty()) return false;
  waiting_.push_back(std::move(paths));
  PostMessageW(window_, kFilesWaiting, 0, 0);
  return true;
}

platform::OsStatus HandToRunningDesk(const std::vector<std::string>& files) {
  HWND desk = FindDeskOfThisUser();
  for (int tries = 1; desk == nullptr && tries < kFindTries; ++tries) {
    Sleep(kFindPauseMs);
    desk = FindDeskOfThisUser();
  }
  if (desk == nullptr) return platform::OsStatus::Failed("FindWindowExW", ERROR_FILE_NOT_FOUND);

  // The desk asks the system which process sent the files: by a window of this one.
  HWND own = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (own == nullptr) return platform::OsStatus::Failed("CreateWindowExW", GetLastError());
  std::string message;
  for (const std::string& file : files) {
    message += file;
    message.push_back('\0');
  }
  COPYDATASTRUCT data = {kHandedFiles, static_cast<DWORD>(message.size()), message.data()};
  DWORD deskProcess = 0;
  GetWindowThreadProcessId(desk, &deskProcess);
  AllowSetForegroundWindow(deskProcess);
  DWORD_PTR accepted = FALSE;
  const LRESULT sent = SendMessageTimeoutW(desk, WM_COPYDATA, reinterpret_cast<WPARAM>(own),
                                           reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                           kAnswerTimeoutMs, &accepted);
  const DWORD error = GetLastError();
  DestroyWindow(own);
  if (sent == 0) return platform::OsStatus::Failed("SendMessageTimeoutW", error);
  if (!accepted) return platform::OsStatus::Failed("WM_COPYDATA", ERROR_ACCESS_DENIED);
  return platform::OsStatus::Ok();
}

}  // namespace ruduvive::win32
