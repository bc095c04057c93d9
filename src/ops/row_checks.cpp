#include "ops/row_checks.h"

#include "platform/file_status.h"

namespace ruduvive::ops {

bool SameExistingFile(const std::string& a, const std::string& b) {
  return platform::SameFile(a, b);
}

}  // namespace ruduvive::ops
