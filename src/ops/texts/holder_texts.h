#pragma once
// The texts about who holds a shared file, read from the lock files beside it
// (store/holder_record.h): the lines that name the holder, the refusals of take-ins that
// now say whose the file is, the questions and notices of breaking a stale hold, and the
// lines of the terminal's `who`.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/text.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::holder {

// A holder as people know them: "Taro Yamada (taro)", or the login alone.
inline std::string Holder(std::string_view name, std::string_view login) {
  return name.empty() ? std::string(login) : Fill(Msg("%1 (%2)"), {name, login});
}

// The holder of a desk's record, one fact a line. An empty name shows the login alone.
inline std::string DeskHolderLines(std::string_view name, std::string_view login,
                                   std::string_view host, std::string_view folder,
                                   std::string_view since) {
  return Fill(Msg("\nName: %1\nComputer: %2\nWorking folder: %3\nTaken in: %4"),
              {Holder(name, login), host, folder, since});
}

// An office program's lock file; what could not be read is left out.
inline std::string OfficeHolderLines(std::string_view name, std::string_view since) {
  std::string lines;
  if (!name.empty()) lines += Fill(Msg("\nName: %1"), {name});
  if (!since.empty()) lines += Fill(Msg("\nOpened: %1"), {since});
  return lines;
}

inline constexpr Text kTakenByDesk =
    Msg("\n"
        "This person has taken it in with RUDuvive:");
inline constexpr Text kAskHolderToRelease =
    Msg("\n"
        "Please ask them to return or discard it in their RUDuvive.");
inline constexpr Text kOpenInOfficeProgram =
    Msg("\n"
        "This person has it open in an office program:");
inline constexpr Text kOpenInSomeOfficeProgram =
    Msg("\n"
        "Someone has it open in an office program.");
inline constexpr Text kTakenAtTheSameTime =
    Msg("\n"
        "Another RUDuvive took in the same file at the same moment.");
inline constexpr Text kRecordNotWritten =
    Msg("\n"
        "The record of who took it in (.~lock.FILENAME#) could not be made beside the file.");

// A take-in refused because the file is read-only: today's refusal, then the holder.
inline std::string ReadOnlyTakenByDesk(std::string_view fileName, std::string_view readOnly,
                                       const std::string& holderLines) {
  return Compose(fileName, {readOnly, kTakenByDesk, holderLines, kAskHolderToRelease});
}
// A refusal (read-only, or in use) where an office program's lock file lies beside.
inline std::string WithOfficeHolder(const std::string& refusal, const std::string& holderLines) {
  return Compose(refusal, {holderLines.empty() ? kOpenInSomeOfficeProgram : kOpenInOfficeProgram,
                           holderLines});
}
// The in-use refusal where another desk's record lies beside the file.
inline std::string WithDeskHolder(const std::string& refusal, const std::string& holderLines) {
  return Compose(refusal, {kTakenByDesk, holderLines, kAskHolderToRelease});
}
// Two desks took the file at once and the other one wrote its record first.
inline std::string LostToOtherDesk(std::string_view fileName, const std::string& holderLines) {
  return Compose(fileName, {kTakenAtTheSameTime, kTakenByDesk, holderLines});
}
inline constexpr Text kRefusedForSafety =
    Msg("\n"
        "So, to be safe, the file is not taken in.");
inline std::string RecordNotWritten(std::string_view fileName) {
  return Compose(fileName, {kRecordNotWritten, kRefusedForSafety});
}

// Breaking a hold.
inline constexpr Text kBreakDeskHold =
    Msg("\n"
        "This file will be released from its take-in and its read-only mark lifted.");
inline constexpr Text kHolderCannotReturn =
    Msg("\n"
        "If the person who took it in tries to return it, their RUDuvive will warn that the read-only mark has been lifted.");
inline constexpr Text kNoRecord =
    Msg("\n"
        "This file is read-only, but there is no record of who took it in.\n"
        "(It was taken in by an older RUDuvive, or made read-only by hand.)");
inline constexpr Text kLiftMark =
    Msg("\n"
        "Its read-only mark will be lifted.");
inline constexpr Text kIsThatAllRight =
    Msg("\n"
        "Is that all right?");
inline constexpr Text kReallyBreak =
    Msg("\n"
        "Do you really want to release it from its take-in?\n"
        "This cannot be undone.");
inline constexpr Text kBroken =
    Msg("\n"
        "The file has been released from its take-in.");
inline constexpr Text kMarkLifted =
    Msg("\n"
        "Its read-only mark has been lifted.");
inline constexpr Text kHeldByThisDesk =
    Msg("\n"
        "This RUDuvive has taken this file in. To let it go, discard it.");
inline constexpr Text kOfficeProgramHasIt =
    Msg("\n"
        "It is open in an office program, so it is not released.");
inline constexpr Text kNotHeld =
    Msg("\n"
        "This file is not taken in.");
inline constexpr Text kNotThere =
    Msg("\n"
        "The file cannot be found.");
inline constexpr Text kRecordNotRemoved =
    Msg("\n"
        "The read-only mark has been lifted, but the record of who took it in could not be deleted.\n");

inline std::string AskBreakDeskHold(std::string_view fileName, const std::string& holderLines) {
  return Compose(fileName, {kBreakDeskHold, kTakenByDesk, holderLines, kHolderCannotReturn,
                            kIsThatAllRight});
}
inline std::string AskLiftMarkWithoutRecord(std::string_view fileName) {
  return Compose(fileName, {kNoRecord, kLiftMark, kIsThatAllRight});
}
inline std::string AskReallyBreak(std::string_view fileName) {
  return Compose(fileName, {kReallyBreak});
}
inline std::string Broken(std::string_view fileName) { return Compose(fileName, {kBroken}); }
inline std::string MarkLiftedWithoutRecord(std::string_view fileName) {
  return Compose(fileName, {kNoRecord, kMarkLifted});
}
inline std::string HeldByThisDesk(std::string_view fileName) {
  return Compose(fileName, {kHeldByThisDesk});
}
inline std::string OfficeProgramHasIt(std::string_view fileName, const std::string& holderLines) {
  return Compose(fileName, {kOfficeProgramHasIt, holderLines});
}
inline std::string NotHeld(std::string_view fileName) { return Compose(fileName, {kNotHeld}); }
inline std::string NotThere(std::string_view path) { return Compose(path, {kNotThere}); }
inline std::string MarkNotLifted(std::string_view fileName) {
  return Compose(fileName, {kAttributesNotChanged});
}
inline std::string RecordNotRemoved(std::string_view fileName, std::string_view recordPath) {
  return Compose(fileName, {kRecordNotRemoved, recordPath});
}

// The terminal's `who`, one line a path.
inline std::string WhoFree(std::string_view path) { return Fill(Msg("%1: free"), {path}); }
inline std::string WhoTaken(std::string_view path, std::string_view name, std::string_view login,
                            std::string_view host, std::string_view folder,
                            std::string_view since) {
  // %1: the path, %2: the holder, %3: the computer, %4: its working folder, %5: the time.
  return Fill(Msg("%1: taken in by %2 on %3 in %4 (since %5)"),
              {path, Holder(name, login), host, folder, since});
}
inline std::string WhoOffice(std::string_view path, std::string_view name, std::string_view since) {
  std::string text = Fill(Msg("%1: open in an office program by %2"),
                          {path, name.empty() ? std::string_view(Msg("someone")) : name});
  if (!since.empty()) text += Fill(Msg(" (since %1)"), {since});
  return text;
}
inline std::string WhoReadOnlyWithoutRecord(std::string_view path) {
  return Fill(Msg("%1: read-only, but there is no record of who took it in"), {path});
}
inline std::string WhoNotThere(std::string_view path) {
  return Fill(Msg("%1: not found"), {path});
}

}  // namespace ruduvive::texts::holder
