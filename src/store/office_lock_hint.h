#pragma once
// An office suite's lock file beside a document: the sign that somebody has it open for
// editing, where the platform cannot tell by itself (a rename of an open file succeeds
// on POSIX) or the suite holds the file in a way that lets it be renamed. A hint only:
// one left behind by a crash counts as well.

#include <string>

namespace ruduvive {

// True when a lock file of one of the usual office suites lies beside `path`.
bool OfficeLockFileBeside(const std::string& path);

}  // namespace ruduvive
