#include "ops/row_checks.h"

#include <filesystem>
#include <system_error>

namespace ruduvive::ops {
namespace {

std::filesystem::path FromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

bool SameExistingFile(const std::string& a, const std::string& b) {
  std::error_code error;
  bool same = std::filesystem::equivalent(FromUtf8(a), FromUtf8(b), error);
  return !error && same;
}

}  // namespace ruduvive::ops
