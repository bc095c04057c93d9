#pragma once
// The seam between the platform layer and the OS. Every OS call that a file operation
// makes goes through a table of the calls (posix/os_calls.h, win32/os_calls.h); while a
// test has set a trap or started a recording, each call of the table first asks here.
// A trap makes the nth matching call fail with a chosen error, or runs an action just
// before or just after it (a file that vanishes between two calls); a recording keeps
// every call made, with the path it acted on. Nothing here is used by the program itself.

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

// Sets a trap and returns its id. With a non-zero `error`, the matching call is not made
// and fails with that errno or GetLastError() value; otherwise `action` runs before or
// after it and the call itself goes through.
int SetTrap(const CallMatch& match, int error, When when = When::kBefore,
            std::function<void()> action = {});
void RemoveTrap(int id);
// Whether the trap's call has been reached.
bool TrapFired(int id);

void StartRecording();
std::vector<RecordedCall> StopRecording();

// ---- for the tables of the calls --------------------------------------------------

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
