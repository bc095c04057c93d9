#pragma once
// Checks that every command makes on a row (or a dropped item) before it touches a file.

#include <string>
#include <string_view>
#include <unordered_map>

#include "store/include_list.h"
#include "store/row_fields.h"

namespace ruduvive {

// The fragment that names the fault (ops/texts/shared_fragments.h); empty for kNone.
std::string_view FaultText(RowFault fault);

// True when something other than a plain file stands under the source's name: a link
// planted in place of the file taken in, or a folder, fifo or device. A missing source
// is not such a thing (each command has its own answer to that).
bool SourceIsReplacedByOther(const std::string& sourcePath);

// True when the file lies in the working area: it is the include file or the desk's
// memory of the rows (store/row_memory.h), or its folder is
// the work folder or one below it, however the path reaches there (links, "..").
// Taking such a file in would mark the desk's own files read-only or copy a work copy or
// a backup onto itself.
bool IsInsideWorkArea(const std::string& sourceFolder, const std::string& fileName);

// IsInsideWorkArea for the many files of one command, which come from a few folders:
// what a folder is (the working area's own folder, the work folder or below it) is
// learned at its first file and kept for the command.
class WorkAreaCheck {
 public:
  bool IsInside(const std::string& sourceFolder, const std::string& fileName);

 private:
  struct FolderFacts {
    bool isAreaFolder;       // the folder of the include file and of the desk's memory
    bool isWorkFolderOrBelow;
  };
  std::unordered_map<std::string, FolderFacts> folders_;
};

// True when a row other than `row` names the same work copy.
bool AnotherRowNamesTheWorkCopyOf(const IncludeList& rows, int row, bool workFolderIgnoresCase);

}  // namespace ruduvive
