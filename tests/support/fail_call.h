#pragma once
// Guards over the platform's table of OS calls (platform/os_call_seam.h): make the nth
// call of a kind fail with a chosen error, run an action between two calls, or record
// the calls made. Each guard puts the table back as it was when it ends.
//
//   FailCall full(Calls().write, 1, Calls().diskFull, ".include.txt.tmp");
//   RecordCalls calls;  ...  calls.Position(Calls().flush, "BACKUP")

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

class FailCall {
 public:
  // The nth call named `call` whose path contains `on` fails with `error` (nth 0: every
  // such call).
  FailCall(const char* call, int nth, int error, const std::string& on = {});
  ~FailCall();
  FailCall(const FailCall&) = delete;
  FailCall& operator=(const FailCall&) = delete;
  bool Fired() const;

 private:
  int id_;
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
  // Whether the last fault's call was reached: the one a row is about (the faults before
  // it steer the operation onto its path).
  bool LastFired() const;

 private:
  std::vector<std::unique_ptr<FailCall>> guards_;
};

class OnCall {
 public:
  // `action` runs just before (or after) the nth call named `call` ("*": any) whose
  // path contains `on`; the call itself goes through.
  OnCall(const char* call, int nth, const std::string& on, platform::seam::When when,
         std::function<void()> action);
  ~OnCall();
  OnCall(const OnCall&) = delete;
  OnCall& operator=(const OnCall&) = delete;
  bool Fired() const;

 private:
  int id_;
};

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

}  // namespace ruduvive::testing
