/*
 * Implements the guards as thin owners of state kept in platform::seam. FailCall and OnCall each
 * set a trap on construction, keep its id to ask whether it fired, and remove it on destruction;
 * RecordCalls starts a recording and stops it once. Calls() supplies the call names and error
 * codes of the platform, so a test can be written once for both.
 */
#include "support/fail_call.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace ruduvive::testing {

namespace seam = platform::seam;

const PlatformCalls& Calls() {
#ifdef _WIN32
  static const PlatformCalls calls{
      .create = "CreateFileW",
      .write = "WriteFile",
      .flush = "FlushFileBuffers",
      .close = "CloseHandle",
      .keepBits = "SetFileInformationByHandle",
      .replace = "MoveFileExW",
      .replaceKeeping = "ReplaceFileW",
      .probeMove = "MoveFileW",
      .remove = "DeleteFileW",
      .status = "GetFileAttributesExW",
      .copyData = "CopyFileExW",
      .copyTimes = "SetFileTime",
      .makeFolder = "CreateDirectoryW",
      .reflink = nullptr,
      .diskFull = ERROR_DISK_FULL,
      .accessDenied = ERROR_ACCESS_DENIED,
      .ioError = ERROR_GEN_FAILURE,
  };
#else
  // Here replace and replaceKeeping name the same call, so a trap on "rename" counts both uses
  // towards its nth.
  static const PlatformCalls calls{
      .create = "open",
      .write = "write",
      .flush = "fsync",
      .close = "close",
      .keepBits = "fchmod",
      .replace = "rename",
      .replaceKeeping = "rename",
      .probeMove = "renameat2",
      .remove = "unlink",
      .status = "stat",
      .copyData = "copy_file_range",
      .copyTimes = "futimens",
      .makeFolder = "mkdir",
      .reflink = "ioctl",
      .diskFull = ENOSPC,
      .accessDenied = EACCES,
      .ioError = EIO,
  };
#endif
  return calls;
}

FailCall::FailCall(const char* call, int nth, int error, const std::string& on)
    : id_(seam::SetTrap({call, nth, on}, error)) {}

FailCall::~FailCall() { seam::RemoveTrap(id_); }

bool FailCall::Fired() const { return seam::TrapFired(id_); }

FailCalls::FailCalls(const std::vector<CallFault>& faults) {
  for (const CallFault& fault : faults) Add(fault);
}

void FailCalls::Add(const CallFault& fault) {
  // Held by pointer because a FailCall can be neither copied nor moved, which a growing vector
  // would need.
  guards_.push_back(std::make_unique<FailCall>(fault.call, fault.nth, fault.error, fault.on));
}

bool FailCalls::LastFired() const { return !guards_.empty() && guards_.back()->Fired(); }

// Error 0 goes with the action, where FailCall passes a real code and no action.
OnCall::OnCall(const char* call, int nth, const std::string& on, seam::When when,
               std::function<void()> action)
    : id_(seam::SetTrap({call, nth, on}, 0, when, std::move(action))) {}

OnCall::~OnCall() { seam::RemoveTrap(id_); }

bool OnCall::Fired() const { return seam::TrapFired(id_); }

RecordCalls::RecordCalls() { seam::StartRecording(); }

// Going through Sequence() stops a recording that the test never looked at, while stopped_ keeps
// one already ended from being stopped twice.
RecordCalls::~RecordCalls() { Sequence(); }

const std::vector<seam::RecordedCall>& RecordCalls::Sequence() {
  if (!stopped_) {
    calls_ = seam::StopRecording();
    stopped_ = true;
  }
  return calls_;
}

// Asking for a position ends the recording, so later calls are not in it. The search includes
// index `from` itself: to find the next match, pass the last one plus 1. An empty `on` matches any
// subject. Check for -1 before comparing two positions, as it sorts before every real one.
int RecordCalls::Position(const char* call, const std::string& on, int from) {
  const auto& calls = Sequence();
  for (int i = from; i < static_cast<int>(calls.size()); ++i) {
    if (calls[i].call == call && calls[i].subject.find(on) != std::string::npos) return i;
  }
  return -1;
}

std::string RecordCalls::Text() {
  std::string text;
  for (const seam::RecordedCall& call : Sequence()) text += call.call + " " + call.subject + "\n";
  return text;
}

}  // namespace ruduvive::testing
