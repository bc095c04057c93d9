#pragma once
// Checks that every command makes on a row (or a dropped item) before it touches a file.

#include <string>

#include "store/include_list.h"

namespace ruduvive::ops {

// True when both paths name one existing file (the same file reached through two
// names, a link, or a source folder that is the work folder itself). Copying such a
// file onto itself and then deleting "the other one" would lose it.
bool SameExistingFile(const std::string& a, const std::string& b);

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

// True when the two names lead to one work copy, compared the way the work folder
// compares names (`workFolderIgnoresCase`).
bool NameOneWorkCopy(const std::string& a, const std::string& b, bool workFolderIgnoresCase);

// True when a row other than `row` names the same work copy.
bool AnotherRowNamesTheWorkCopyOf(const IncludeList& rows, int row, bool workFolderIgnoresCase);

}  // namespace ruduvive::ops
