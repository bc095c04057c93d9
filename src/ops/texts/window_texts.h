#pragma once
// The texts of the main window and the About box, exactly as the user sees them.

#include <string>
#include <string_view>

#include "ops/texts/text.h"

namespace ruduvive::texts {

inline constexpr Text kWindowCaption = Msg("RUDuvive 2.0");
inline constexpr Text kCloseButton = Msg("Close");

// The list's column titles, in column order.
inline constexpr Text kColumnTitles[3] = {
    Msg("File Name"),
    Msg("Source Folder"),
    Msg("Modified"),
};

// Tooltips of the buttons, by what the button does.
inline constexpr Text kTipReturn = Msg("Returns the file you took in to where it came from");
inline constexpr Text kTipDiscard = Msg("Erases the file you took in");
inline constexpr Text kTipSourceFolder = Msg("Opens the folder it came from in one click");
inline constexpr Text kTipBackupFolder = Msg("The rescue folder for a file lost by mistake");
inline constexpr Text kTipOpenWith = Msg("Opens the file with a program you choose");
inline constexpr Text kTipAbout = Msg("Shows the version of RUDuvive");
// The list's tooltip is its two sentences joined into one line.
inline constexpr Text kTipListDrag = Msg("Drag files into this list. ");
inline constexpr Text kTipListOpen =
    Msg("Double-click a file to open it (warning: save it only under its own name)");
// One line, which no tooltip width may wrap.
inline std::string ListToolTip() { return std::string(kTipListDrag) + std::string(kTipListOpen); }

// What screen readers call each control; the tooltips above serve as the descriptions.
// A picture button is pressed with Alt and its access key from anywhere in the window.
struct ControlName {
  Text name;
  char accessKey;  // an upper-case letter; 0 for none
};
inline constexpr ControlName kReturnName = {Msg("Return to Source"), 'R'};
inline constexpr ControlName kDiscardName = {Msg("Discard"), 'D'};
inline constexpr ControlName kSourceFolderName = {Msg("Open Source Folder"), 'F'};
inline constexpr ControlName kBackupFolderName = {Msg("Open Backup Folder"), 'B'};
inline constexpr ControlName kOpenWithName = {Msg("Open With"), 'W'};
inline constexpr ControlName kAboutName = {Msg("About"), 'A'};
inline constexpr Text kListName = Msg("Files taken in");
inline constexpr Text kClockName = Msg("Current date and time");

// The name with its access key marked by '&': "&Return to Source", where the name holds
// the key's letter; otherwise the key after it, as the system writes Japanese labels:
// "元の場所に返す(&R)".
inline std::string WithAccessKey(const ControlName& control) {
  std::string text(control.name);
  if (control.accessKey == 0) return text;
  const char lower = static_cast<char>(control.accessKey - 'A' + 'a');
  std::size_t letter = text.find_first_of(std::string{control.accessKey, lower});
  if (letter != std::string::npos) return text.insert(letter, 1, '&');
  text += "(&";
  text += control.accessKey;
  text += ")";
  return text;
}

// A button's tooltip with the keys that press it: "…返します (Alt+R)".
inline std::string TipWithAccessKey(std::string_view tip, const ControlName& control) {
  std::string text(tip);
  if (control.accessKey == 0) return text;
  text += " (Alt+";
  text += control.accessKey;
  text += ")";
  return text;
}

// The row's context menu, in its order: the entries that open something, those that
// change the row, the restore entry (restore_texts.h), then the About entry. An entry
// that asks for more before it acts ends in "...".
inline constexpr ControlName kOpenEntry = {Msg("Open"), 'O'};
inline std::string OpenWithEntry() { return WithAccessKey(kOpenWithName) + "..."; }
// The keys shown beside the entries that have the usual ones: the list takes them while
// it has the focus (Enter stays the close button's).
inline constexpr std::string_view kOpenShortcut = "Ctrl+O";
inline constexpr std::string_view kDiscardShortcut = "Del";

// The window menu's entry that opens the About box; '&' marks the access key.
inline constexpr Text kAboutMenuEntry = Msg("&About RUDuvive...");

inline constexpr Text kAboutCaption = Msg("About RUDuvive");
inline constexpr Text kAboutVersion = Msg("RUDuvive Version 2.0");
inline constexpr std::string_view kAboutCredit = "(C) the ruduvive developers";
inline constexpr std::string_view kAboutLicence = "MIT License";
inline constexpr Text kAboutOk = Msg("OK");

// The buttons of the message boxes, in the desk's language whatever the toolkit speaks.
inline constexpr Text kOkButton = Msg("OK");
inline constexpr Text kCancelButton = Msg("Cancel");

// A start with files to take in found the user's desk running but could not hand them
// over; the system's reason on a line of its own.
inline constexpr Text kDeskNotReached =
    Msg("The files could not be handed to the RUDuvive that is running.");
inline constexpr Text kDropOntoTheList =
    Msg("\n"
        "Please take files in by dragging them onto RUDuvive's list.");
inline std::string DeskNotReached(std::string_view reason) {
  std::string text(kDeskNotReached);
  text += "\n";
  text += reason;
  text += kDropOntoTheList;
  return text;
}

}  // namespace ruduvive::texts
