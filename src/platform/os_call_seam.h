#pragma once
// The seam between the platform layer and the OS. Every OS call that a file operation
// makes goes through a table of the calls (posix/os_calls.h, win32/os_calls.h); while a
// test has set a trap or started a recording, each call of the table first asks here.
// A trap makes the nth matching call fail with a chosen error, or runs an action just
// before or just after it (a file that vanishes between two calls); a recording keeps
// every call made, with the path it acted on. The seam is linked into the programs too,
// where nothing sets a trap: there it costs each OS call one relaxed atomic load
// (Active()), and the table one registration of its names when it is first used.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::seam {

// One call as a recording keeps it: the call's name as the table spells it ("write",
// "WriteFile") and the path it acted on; for a call on a descriptor or handle, the path
// under which that was opened. Empty when the call names no path.
struct RecordedCall {
  std::string call;
  std::string subject;
};

// Which calls a trap counts: those named `call` ("*" for every call) whose subject
// contains `subjectPart` (empty: every subject). `nth` counts from 1, from the moment
// the trap is set; 0 catches every matching call.
struct CallMatch {
  std::string call;
  int nth = 1;
  std::string subjectPart;
};

enum class When { kBefore, kAfter };

// What SetTrap returns for a call that this platform's table has no entry of: a trap on
// a misspelt or vanished name would never fire, and its test would prove nothing.
inline constexpr int kNoSuchCall = 0;

// Whether this platform's table has an entry of that name ("write", "WriteFile").
bool IsCall(const std::string& call);

// Sets a trap and returns its id, or kNoSuchCall (no trap set) when `match.call` is
// neither "*" nor the name of an entry. With a non-zero `error`, the matching call is not
// made and fails with that errno or GetLastError() value; otherwise `action` runs before
// or after it and the call itself goes through.
int SetTrap(const CallMatch& match, int error, When when = When::kBefore,
            std::function<void()> action = {});
void RemoveTrap(int id);
// Whether the trap's call has been reached.
bool TrapFired(int id);

void StartRecording();
std::vector<RecordedCall> StopRecording();

// How a test kills a real program at a chosen call of its own, to see what the kill left:
// with RUDUVIVE_KILL_AT_CALL=N in its environment, a program that calls this ends by
// SIGKILL (on Windows, by TerminateProcess) just before its Nth OS call through the table.
// Without that variable nothing is set, and the table calls straight through as ever.
inline constexpr char kKillAtCallVariable[] = "RUDUVIVE_KILL_AT_CALL";
void ArmKillFromEnvironment();

// ---- for the tables of the calls --------------------------------------------------

// Each entry of a table gives its name here as it is made (platform/os_call.h).
void RegisterCall(const char* call);
// Makes this platform's table, and so registers its names; defined beside the table
// (posix/os_calls.cpp, win32/os_calls.cpp).
void MakeTheTable();
// Ends this process at once, as a kill from outside would: nothing of its own runs.
// Defined beside the table.
[[noreturn]] void KillThisProcess();

// False while no trap is set and nothing records: the table then calls straight through.
bool Active();

struct Verdict {
  bool fail = false;
  int error = 0;
};

// Asks before a call; an action due before it has run when this returns.
Verdict BeforeCall(const char* call, const std::string& subject);
// Tells that the call was made; an action due after it runs here.
void AfterCall(const char* call, const std::string& subject);

// The path a descriptor or handle was opened under, for recordings; "" when unknown.
void NoteOpened(std::intptr_t handle, const std::string& path);
void NoteClosed(std::intptr_t handle);
std::string PathOfHandle(std::intptr_t handle);

}  // namespace platform::seam
