#pragma once
// The texts of the working area's lock: who holds it, and a lock file the desk may not use.
// Subject: the folder as the desk shows it. The failure of the lock for any other reason is
// AreaLockFailed (work_area_texts.h).

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive::texts {

// The holder of a lock, on a line of its own, as far as the system tells.
inline std::string LockHolderLine(long pid, std::string_view program, bool userKnown,
                                  std::string_view user) {
  if (pid == 0 && userKnown) {
    return "\nユーザー「" + std::string(user) + "」のプロセス"
           "（どのプロセスかは、システムから分かりません）";
  }
  if (pid == 0) {
    return "\nどのユーザーのどのプロセスかは、システムから分かりません"
           "（別のコンピュータのプロセスの場合もあります）。";
  }
  const std::string process = "プロセス " + std::to_string(pid);
  if (!userKnown) {
    return "\n" + process + "（どのユーザーのプロセスかは、システムから分かりません）";
  }
  std::string line = "\nユーザー「" + std::string(user) + "」の" + process;
  if (!program.empty()) line += "（" + std::string(program) + "）";
  return line;
}

// Another desk, or some other process, holds the working area's lock: the desk ends.
inline constexpr std::string_view kAreaInUse = "\n作業フォルダは、次のプロセスが使用中です。";
inline constexpr std::string_view kAreaSharedEnds =
    "\n同時に使うとインクルードファイルを上書きし合うため、終了します。";

inline std::string AreaInUse(std::string_view shownFolder, std::string_view holderLine) {
  return Compose(shownFolder, {kAreaInUse, holderLine, kAreaSharedEnds});
}

// Somebody else holds the lock on the folder itself, which anybody who may read the
// folder can take: told, and the desk starts, its own lock file being held.
inline constexpr std::string_view kFolderLockedByOther =
    "\nこのフォルダは、次のプロセスがロックしています。";
inline constexpr std::string_view kStartsOnOwnLock =
    "\nくぶridarのロックファイルは使えたため、このまま起動します。";

inline std::string FolderLockedByOther(std::string_view shownFolder,
                                       std::string_view holderLine) {
  return Compose(shownFolder, {kFolderLockedByOther, holderLine, kStartsOnOwnLock});
}

// What lies under the lock file's name is not a lock file the desk may use: the folder,
// that the area could not be locked, the lock file's path and why, and why the desk ends.
inline constexpr std::string_view kLockFileIsLink =
    "\nロックファイルの場所にリンクが置かれています。";
inline constexpr std::string_view kLockFileNotAFile =
    "\nロックファイルが通常のファイルではありません（フォルダやパイプなど）。";

inline std::string LockFileOfOtherUser(std::string_view owner) {
  return "\nロックファイルの所有者が別のユーザー「" + std::string(owner) + "」です。";
}

inline std::string LockFileRefused(std::string_view shownFolder, std::string_view lockFile,
                                   std::string_view why) {
  std::string line = "\n";
  line += lockFile;
  return Compose(shownFolder, {kAreaNotLocked, line, why, kAreaUnguardedIsDangerous});
}

}  // namespace ruduvive::texts
