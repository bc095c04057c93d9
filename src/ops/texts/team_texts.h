#pragma once
// The texts of the team view, the window's second list: what colleagues hold in the
// folders the user works with, and the files the window waits for until they come free.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"

namespace ruduvive::texts::team {

inline constexpr Text kListName = Msg("Files the team is using");
inline constexpr Text kListTip =
    Msg("Files that others have taken in or opened, in the folders you take files from. "
        "Right-click to add or remove a folder.");
inline constexpr Text kStatusName = Msg("Team news");

// The view's column titles, in column order.
inline constexpr int kColumnCount = 7;
inline constexpr Text kColumnTitles[kColumnCount] = {
    // TRANSLATORS: the team view's column of file names, as narrow as the desk's own list's.
    Msg("File name"), Msg("Used by"), Msg("Computer"), Msg("Since"), Msg("How"),
    Msg("State"), Msg("Folder"),
};

// How the file is held, and the marks of the state column.
inline constexpr Text kByDesk = Msg("Taken in with RUDuvive");
inline constexpr Text kByOfficeProgram = Msg("Open in an office program");
inline constexpr Text kReadOnlyWithoutRecord = Msg("Read-only (no record)");
inline constexpr Text kOwnHold = Msg("Yours");
inline constexpr Text kWaitedFor = Msg("Waiting for it to come free");
inline constexpr Text kSomebody = Msg("Somebody");
// TRANSLATORS: between two marks of the state column.
inline constexpr Text kStateSeparator = Msg(", ");

// The holder as the view names it: the name with the login after it, or the login.
inline std::string HolderName(std::string_view name, std::string_view login) {
  if (name.empty()) return std::string(login.empty() ? std::string_view(kSomebody) : login);
  if (login.empty()) return std::string(name);
  // TRANSLATORS: %1 is a person's full name, %2 their login.
  return Fill(Msg("%1 (%2)"), {name, login});
}

// The view's context menu.
inline constexpr Text kAddFolderEntry = Msg("Add a Folder...");
inline constexpr Text kRemoveFolderEntry = Msg("Remove the Folder");
inline constexpr Text kCancelWaitEntry = Msg("Stop Waiting");
inline constexpr Text kChooseFolderCaption = Msg("Folder to watch for the team's files");

// After a take-in refused because somebody else holds the file.
inline constexpr Text kAskWait =
    Msg("\nTake this file in as soon as it comes free?"
        "\n(You can go on using RUDuvive while it waits. To stop waiting, choose the file in "
        "the team's list.)");
inline std::string AskWait(std::string_view fileName) { return Compose(fileName, {kAskWait}); }

// What the window says of a wait: the desktop's notice and the status line.
inline constexpr Text kTakenInWhenFree = Msg("\ncame free, and was taken in.");
inline std::string TakenInWhenFree(std::string_view fileName) {
  return Compose(fileName, {kTakenInWhenFree});
}
inline std::string TakenInWhenFreeLine(std::string_view fileName) {
  return Fill(Msg("%1 came free, and was taken in."), {fileName});
}
inline std::string WaitingLine(std::string_view fileName) {
  return Fill(Msg("Waiting for %1 to come free."), {fileName});
}
// Another desk waited too and took the file first: this one waits on.
inline std::string LostLine(std::string_view fileName, std::string_view winner) {
  return Fill(Msg("%2 took %1 in first. Still waiting for it to come free."), {fileName, winner});
}
inline std::string NotTakenInLine(std::string_view fileName) {
  return Fill(Msg("%1 came free but could not be taken in. No longer waiting."), {fileName});
}
inline std::string StoppedWaitingLine(std::string_view fileName) {
  return Fill(Msg("Stopped waiting for %1."), {fileName});
}

// The desk's own lists beside the include file could not be written.
inline constexpr Text kWaitNotRemembered =
    Msg("\nThe wait could not be remembered. It ends when RUDuvive closes.");
inline std::string WaitNotRemembered(std::string_view file) {
  return Compose(file, {kWaitNotRemembered});
}
inline constexpr Text kFoldersNotRemembered =
    Msg("\nThe team's folders could not be remembered. They go back to what they were when "
        "RUDuvive closes.");
inline std::string FoldersNotRemembered(std::string_view file) {
  return Compose(file, {kFoldersNotRemembered});
}

}  // namespace ruduvive::texts::team
