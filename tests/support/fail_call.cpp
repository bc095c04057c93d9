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

namespace {

// The traps alive in this process, for the checks of a death test's child.
std::vector<Trap*>& LiveTraps() {
  static std::vector<Trap*> traps;
  return traps;
}

}  // namespace

Trap::Trap(const seam::CallMatch& match, int error, seam::When when,
           std::function<void()> action)
    : match_(match), id_(seam::SetTrap(match, error, when, std::move(action))) {
  if (id_ == seam::kNoSuchCall) {
    ADD_FAILURE() << Describe() << ": this platform's table has no call of that name";
    return;
  }
  LiveTraps().push_back(this);
}

Trap::~Trap() {
  if (id_ == seam::kNoSuchCall) return;  // failed the test already
  const bool fired = Fired();
  seam::RemoveTrap(id_);
  std::erase(LiveTraps(), this);
  if (!fired && !mayNotFire_ && !handedToDeathTest_) {
    ADD_FAILURE() << Describe() << " never fired";
  }
}

bool Trap::Fired() const { return seam::TrapFired(id_); }

void Trap::MayNotFire() { mayNotFire_ = true; }

std::string Trap::Describe() const {
  const std::string which = match_.nth == 0 ? "every call" : "call " + std::to_string(match_.nth);
  std::string text = "the trap on " + which + " of \"" + match_.call + "\"";
  if (!match_.subjectPart.empty()) text += " on \"" + match_.subjectPart + "\"";
  return text;
}

FailCall::FailCall(const char* call, int nth, int error, const std::string& on)
    : Trap({call, nth, on}, error, seam::When::kBefore, {}) {}

FailCalls::FailCalls(const std::vector<CallFault>& faults) {
  for (const CallFault& fault : faults) Add(fault);
}

void FailCalls::Add(const CallFault& fault) {
  // Held by pointer because a FailCall can be neither copied nor moved, which a growing vector
  // would need.
  guards_.push_back(std::make_unique<FailCall>(fault.call, fault.nth, fault.error, fault.on));
}

OnCall::OnCall(const char* call, int nth, const std::string& on, seam::When when,
               std::function<void()> action)
    : Trap({call, nth, on}, 0, when, std::move(action)) {}

void HandTrapsToDeathTest() {
  for (Trap* trap : LiveTraps()) trap->handedToDeathTest_ = true;
}

std::string UnfiredTraps() {
  std::string text;
  for (const Trap* trap : LiveTraps()) {
    if (!trap->mayNotFire_ && !trap->Fired()) text += trap->Describe() + " never fired\n";
  }
  return text;
}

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

int RecordCalls::Position(const char* call, const std::string& on, int from) {
  // A misspelt name is never found: a test that expects no such call would pass for it.
  if (!seam::IsCall(call)) {
    ADD_FAILURE() << "this platform's table has no call \"" << call << "\"";
  }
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
