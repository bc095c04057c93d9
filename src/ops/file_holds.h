#pragma once
// What the desk makes of the lock files beside a shared file (store/holder_record.h):
// whether it is free, taken in by a desk, open in an office program, or read-only with
// no record, and the lines that name the holder in the commands' messages.

#include <optional>
#include <string>
#include <vector>

#include "store/holder_record.h"

namespace ruduvive {

struct FileHold {
  enum class State { kFree, kTakenByDesk, kOpenInOfficeProgram, kReadOnlyWithoutRecord, kNotThere };
  State state = State::kFree;
  std::string path;
  Hold hold;
  std::string folder;  // a desk's working area, as a path
};

// One file; a folder or anything but a file is kNotThere.
FileHold LookUpHold(const std::string& path);
// Every held file of a folder, by its lock files, from one listing of the folder: no
// file without a lock file is looked at. nullopt when the folder cannot be listed.
std::optional<std::vector<FileHold>> LookUpHoldsInFolder(const std::string& folder);

// An in-use refusal with the holder added, where a lock file beside the file at `path`
// that is not this desk's own names one; the refusal as it is otherwise.
std::string WithHolderOf(const std::string& path, const std::string& inUseRefusal);

// The holder's lines for a message; empty for kNone, and for an office program's lock
// file of which nothing could be read.
std::string HolderLines(const Hold& hold);
// The working area that a desk's URL names, as a path of the system that wrote it.
std::string FolderOfUrl(const std::string& url);

}  // namespace ruduvive
