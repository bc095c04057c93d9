#pragma once
// The encoding and line end of the text files the system stores (the include file and
// the backup log). UTF-8 with LF on POSIX; code page 932 with CR LF on Windows, as an
// existing working area was written there.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

extern const char* const kStoredLineEnd;

// UTF-8 to the stored encoding; nullopt when a character cannot be represented.
std::optional<std::string> EncodeStoredText(const std::string& utf8);

// The same, added at the end of `stored`; false, with `stored` as it was, when a
// character cannot be represented.
bool AppendEncodedStoredText(std::string_view utf8, std::string& stored);

// As EncodeStoredText, with every character that cannot be represented written as '?'.
// For texts that must be written whatever they hold (the backup log).
std::string EncodeStoredTextLossy(const std::string& utf8);

// The stored encoding to UTF-8.
std::string DecodeStoredText(const std::string& stored);

// The same, added at the end of `utf8`: a listing of many fields grows one text instead
// of making a text for each field.
void AppendDecodedStoredText(std::string_view stored, std::string& utf8);

}  // namespace platform
