#pragma once

#include <string>

namespace ruduvive {

// One row of the include list, one text per column, UTF-8.
struct IncludeEntry {
  std::string fileName;      // column 0: the name without any folder part
  std::string sourceFolder;  // column 1: where it came from, ends with a separator
  std::string modifiedText;  // column 2: "%d/%02d/%02d %02d:%02d", shown and stored only

  bool operator==(const IncludeEntry&) const = default;
};

}  // namespace ruduvive
