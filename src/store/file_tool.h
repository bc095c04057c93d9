#pragma once
// The file primitives every command uses, in one convention: each change reports the OS
// status of its call (true when it succeeded, the failed call and its error otherwise).
// None of them shows a message; each caller reports their failures in its own words.

#include <string>

#include "platform/copy_progress.h"
#include "platform/os_status.h"
#include "platform/rename_probe.h"

namespace ruduvive {

using platform::OsStatus;
using platform::ProbeResult;

// The probe names, each appended to the path of the file probed, so that a file left
// under one by a killed command blocks no other file and is known to be that file's:
// taking in and returning probe the source and the work copy with kProbeName, discarding
// probes the work copy with kDiscardProbeName. Older desks probed under the bare names in
// the file's folder; what they left there is still put back (ops/probe_leftovers.h).
inline constexpr char kProbeName[] = "kuvname.ren";
inline constexpr char kDiscardProbeName[] = "kuvrename.ren";  // the longer one

class CFileTool {
 public:
  // Without a runner each copy runs at once on the calling thread, unwatched.
  explicit CFileTool(platform::CopyRunner* runner = nullptr) : runner_(runner) {}
  virtual ~CFileTool() = default;

  // Copies `source` onto `destination` (an existing writable one is replaced), then its
  // modification and access times and its read-only / mode bits. Ok only when the copy
  // bears the source's content and status; a read-only destination is left unchanged.
  // With a runner, the runner runs it, and a copy it stops fails as cancelled, leaving
  // `destination` as it was.
  OsStatus CopyWithStatus(std::string source, std::string destination);
  // Puts a copy of `source` with its status in the place of `destination` for good, even
  // when that carries the read-only mark: whole and on the disk, or not at all, keeping
  // what belongs to the place (platform::ReplaceFileFromCopy). On failure `destination`
  // keeps its content and its mark. Through the runner, as CopyWithStatus.
  OsStatus ReplaceWithCopy(std::string source, std::string destination);

 private:
  platform::CopyRunner* runner_;
};

// Renames the file to `probePath` and back: kInUse when somebody else holds it, the
// folder forbids renaming, it is missing, or `probePath` is taken (see
// platform::ProbeRename), and also when an office suite's lock file lies beside it
// (store/office_lock_hint.h); kCannotTell when other users' programs could not be seen.
ProbeResult ProbeRename(const std::string& path, const std::string& probePath);

OsStatus SetReadOnly(const std::string& path);
OsStatus SetWritable(const std::string& path);
// Releases `path` with the write permissions its work copy `model` still carries
// (platform::SetWritableAs).
OsStatus SetWritableAs(const std::string& path, const std::string& model);
// True when the file exists and does not carry the read-only mark.
bool IsWritable(const std::string& path);

// Makes the file's content and status durable on its disk; used before the only other
// copy of the data is deleted.
OsStatus FlushToDisk(const std::string& path);
OsStatus RemoveFile(const std::string& path);
// Creates the file empty, or empties an existing one.
OsStatus WriteEmptyFile(const std::string& path);

}  // namespace ruduvive
