#include "platform/os_status.h"

#include <cstring>

namespace platform {
namespace {

// glibc offers the GNU strerror_r (returns the text) or the XSI one (fills the buffer);
// these overloads accept whichever the headers declare.
[[maybe_unused]] const char* ErrorText(const char* text, const char*) { return text; }
[[maybe_unused]] const char* ErrorText(int result, const char* buffer) {
  return result == 0 ? buffer : "unknown error";
}

}  // namespace

std::string OsStatus::Describe() const {
  if (ok()) return "ok";
  char buffer[256] = {};
  std::string text = call;
  text += ": ";
  text += ErrorText(strerror_r(error, buffer, sizeof buffer), buffer);
  return text;
}

}  // namespace platform
