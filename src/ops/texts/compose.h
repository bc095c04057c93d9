#pragma once
// Most messages are a subject (a file name or a path) followed by fixed fragments, each
// beginning with a line feed; they are shown as one text.

#include <initializer_list>
#include <string>
#include <string_view>

namespace ruduvive::texts {

inline std::string Compose(std::string_view subject,
                           std::initializer_list<std::string_view> fragments) {
  std::string text(subject);
  for (std::string_view fragment : fragments) text += fragment;
  return text;
}

}  // namespace ruduvive::texts
