#pragma once
// What the commands add to the platform's file calls: copies run by the desk's copy
// runner, and a rename probe that also heeds an office suite's lock file. Each reports
// the OS status of its call; none shows a message, each caller reports failures in its
// own words. Every other file call is the platform's own (platform/file_mode.h, ...).

#include <string>

#include "platform/copy_progress.h"
#include "platform/os_status.h"
#include "platform/rename_probe.h"
#include "store/holder_record.h"

namespace ruduvive {

// The probe names, each appended to the path of the file probed, so that a file left
// under one by a killed command blocks no other file and is known to be that file's:
// taking in and returning probe the source and the work copy with kProbeName, discarding
// probes the work copy with kDiscardProbeName. Older desks probed under the bare names in
// the file's folder; what they left there is still put back (ops/probe_leftovers.h).
inline constexpr char kProbeName[] = "kuvname.ren";
inline constexpr char kDiscardProbeName[] = "kuvrename.ren";  // the longer one

// Removes what killed copies left in the folder (platform::RemoveDeadCopyTemporaries)
// the first time this run copies there or looks there at the start; later calls for the
// same folder cost nothing. Once is enough: what a run removes was left by processes
// already gone, and a later leftover of this user on this machine could only come from
// a desk that ran after this one, since a user's desk runs alone.
void RemoveDeadCopiesOnce(const std::string& folder);
// Makes every later RemoveDeadCopiesOnce of this run do nothing: the start found that
// the desk's last run ended with nothing half done, so no folder holds a dead copy of
// it. A dead copy of a desk of this user in another working area is that desk's own
// start's to remove, as it mends what its killed run left.
void NoDeadCopiesToRemove();

class CFileTool {
 public:
  // Without a runner each copy runs at once on the calling thread, unwatched.
  explicit CFileTool(platform::CopyRunner* runner = nullptr) : runner_(runner) {}

  // Each copy first removes the dead copies' leftovers in the destination's folder
  // (RemoveDeadCopiesOnce).
  //
  // Copies `source` onto `destination` (an existing writable one is replaced), then its
  // modification and access times and its read-only / mode bits. Ok only when the copy
  // bears the source's content and status; a read-only destination is left unchanged.
  // With a runner, the runner runs it, and a copy it stops fails as cancelled, leaving
  // `destination` as it was.
  platform::OsStatus CopyWithStatus(std::string source, std::string destination);
  // Puts a copy of `source` with its status in the place of `destination` for good, even
  // when that carries the read-only mark: whole and on the disk, or not at all, keeping
  // what belongs to the place (platform::ReplaceFileFromCopy). On failure `destination`
  // keeps its content and its mark. Through the runner, as CopyWithStatus.
  platform::OsStatus ReplaceWithCopy(std::string source, std::string destination);

 private:
  platform::CopyRunner* runner_;
};

// Renames the file to `probePath` and back: kInUse when somebody else holds it, the
// folder forbids renaming, it is missing, or `probePath` is taken (see
// platform::ProbeRename), and also when a lock file other than this desk's own record
// lies beside it (store/holder_record.h); kCannotTell when other users' programs could not be seen.
// `record` as OtherLockFileBeside has it.
platform::ProbeResult ProbeRename(const std::string& path, const std::string& probePath,
                                  RecordBeside record = RecordBeside::kUnknown);

}  // namespace ruduvive
