#pragma once
// The notices of the working area: the location as the desk shows it (a folder without
// its trailing separator, in the platform's own separator) followed by what was done.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"

namespace ruduvive::messages {

inline constexpr std::string_view kFolderCreated = "フォルダが見つからないので作成しました。";
inline constexpr std::string_view kFileCreated = "ファイルが見つからないので作成しました。";

// "./KUV" + kFolderCreated, for example.
inline std::string FolderCreatedNotice(std::string_view shownFolder) {
  return Compose(shownFolder, {kFolderCreated});
}

inline std::string FileCreatedNotice(std::string_view shownFile) {
  return Compose(shownFile, {kFileCreated});
}

}  // namespace ruduvive::messages
