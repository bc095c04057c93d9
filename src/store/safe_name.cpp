/*
 * Turns a name down at its first bad character; NUL counts because C path calls stop there.
 */
#include "store/safe_name.h"

#include "platform/path_rules.h"

namespace ruduvive {

bool IsSafeFileName(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == "..") return false;
  for (char c : fileName) {
    if (c == '\0' || platform::EscapesFolder(c)) return false;
  }
  return true;
}

}  // namespace ruduvive
