#pragma once
// Checks that every command makes on a row (or a dropped item) before it touches a file.

#include <string>

namespace ruduvive::ops {

// True when both paths name one existing file (the same file reached through two
// names, a link, or a source folder that is the work folder itself). Copying such a
// file onto itself and then deleting "the other one" would lose it.
bool SameExistingFile(const std::string& a, const std::string& b);

}  // namespace ruduvive::ops
