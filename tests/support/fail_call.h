#pragma once
// Guards over the platform's table of OS calls (platform/os_call_seam.h): make the nth
// call of a kind fail with a chosen error, run an action between two calls, record the
// calls made, or put a test's own function in an entry. Each guard puts the table back as
// it was when it ends.
//
//   FailCall full(Calls().write, 1, Calls().diskFull, ".include.txt.tmp");
//   RecordCalls calls;  ...  calls.Position(Calls().flush, "BACKUP")
//   ReplaceCall nfs(platform::posix::Os().flock, FlockLikeNfs);
//
// A trap on a name that the table has no entry of fails the test at once; a trap that
// never fired fails it when the trap ends, unless MayNotFire() says why it need not.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os_call_seam.h"

namespace ruduvive::testing {

// This platform's names for the calls a fault test aims at, and its codes for the
// errors it makes them fail with.
struct PlatformCalls {
  const char* create;      // opening or creating a file
  const char* write;
  const char* flush;
  const char* close;
  const char* keepBits;    // giving a written temporary the target's bits
  const char* replace;     // the rename of a temporary over its target
  const char* replaceKeeping;  // the same where the new file keeps the old one's place
  const char* probeMove;   // the rename of a probe, which never replaces
  const char* remove;
  const char* status;      // reading a file's status by its name
  const char* copyData;    // moving a copy's content
  const char* copyTimes;   // giving a copy its source's times
  const char* makeFolder;
  const char* reflink;     // a copy's attempt to share the data; nullptr where none is made
  int diskFull;
  int accessDenied;
  int ioError;
};
const PlatformCalls& Calls();

// What FailCall and OnCall share. A fault test whose fault never happened proves nothing,
// so a trap that has not fired by its end fails the test; one that the path under test
// may legitimately pass by is marked MayNotFire(), with a comment that says why.
class Trap {
 public:
  Trap(const Trap&) = delete;
  Trap& operator=(const Trap&) = delete;
  bool Fired() const;
  void MayNotFire();

  // What a message names the trap by: its call, nth and path part.
  std::string Describe() const;

 protected:
  Trap(const platform::seam::CallMatch& match, int error, platform::seam::When when,
       std::function<void()> action);
  ~Trap();

 private:
  friend void HandTrapsToDeathTest();
  friend std::string UnfiredTraps();

  platform::seam::CallMatch match_;
  int id_;
  bool mayNotFire_ = false;
  bool handedToDeathTest_ = false;
};

class FailCall : public Trap {
 public:
  // The nth call named `call` whose path contains `on` fails with `error` (nth 0: every
  // such call).
  FailCall(const char* call, int nth, int error, const std::string& on = {});
};

// One row's fault in a table of cases.
struct CallFault {
  const char* call;
  int nth;
  std::string on;
  int error;
};

// A FailCall for each fault of a row, set in order.
class FailCalls {
 public:
  explicit FailCalls(const std::vector<CallFault>& faults = {});
  void Add(const CallFault& fault);

 private:
  std::vector<std::unique_ptr<FailCall>> guards_;
};

class OnCall : public Trap {
 public:
  // `action` runs just before (or after) the nth call named `call` ("*": any) whose
  // path contains `on`; the call itself goes through.
  OnCall(const char* call, int nth, const std::string& on, platform::seam::When when,
         std::function<void()> action);
};

// For a death test: the traps set now fire in its child, out of this process's sight.
// The child checks them as it stops (ScriptedMessages::FatalExit calls UnfiredTraps());
// the traps here take that check as their own. EXPECT_FATAL_STOP (support/fatal_stop.h)
// calls it.
void HandTrapsToDeathTest();
// The traps set that have not fired and must, one a line; empty when there are none.
std::string UnfiredTraps();

class RecordCalls {
 public:
  RecordCalls();
  ~RecordCalls();
  RecordCalls(const RecordCalls&) = delete;
  RecordCalls& operator=(const RecordCalls&) = delete;

  // Ends the recording (once) and returns the calls made since it started.
  const std::vector<platform::seam::RecordedCall>& Sequence();
  // The place in Sequence() of the first call named `call` whose path contains `on`
  // (after `from`); -1 when there is none.
  int Position(const char* call, const std::string& on, int from = 0);
  // Sequence() one call a line, for failure messages.
  std::string Text();

 private:
  bool stopped_ = false;
  std::vector<platform::seam::RecordedCall> calls_;
};

// Puts `replacement` in a table entry for as long as it lives, then the function that was
// there before: for what no error code can say (a write that takes nothing, a lock that
// behaves as on NFS, a copy that reports each chunk).
class ReplaceCall {
 public:
  template <class Entry>
  ReplaceCall(Entry& entry, typename Entry::Function replacement)
      : restore_([&entry, saved = entry.current] { entry.current = saved; }) {
    entry.current = replacement;
  }
  ~ReplaceCall() { restore_(); }
  ReplaceCall(const ReplaceCall&) = delete;
  ReplaceCall& operator=(const ReplaceCall&) = delete;

 private:
  std::function<void()> restore_;
};

}  // namespace ruduvive::testing
