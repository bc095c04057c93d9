// The stored files are UTF-8 with LF on POSIX, the program's own encoding, so nothing
// needs converting.

#include "platform/stored_text.h"

namespace platform {

const char* const kStoredLineEnd = "\n";

std::optional<std::string> EncodeStoredText(const std::string& utf8) { return utf8; }

bool AppendEncodedStoredText(std::string_view utf8, std::string& stored) {
  stored += utf8;
  return true;
}

std::string EncodeStoredTextLossy(const std::string& utf8) { return utf8; }

std::string DecodeStoredText(const std::string& stored) { return stored; }

void AppendDecodedStoredText(std::string_view stored, std::string& utf8) { utf8 += stored; }

}  // namespace platform
