#pragma once
// The texts about who holds a shared file, read from the lock files beside it
// (store/holder_record.h): the lines that name the holder, the refusals of take-ins that
// now say whose the file is, the questions and notices of breaking a stale hold, and the
// lines of the terminal's `who`.

#include <string>
#include <string_view>

#include "ops/texts/compose.h"
#include "ops/texts/shared_fragments.h"

namespace ruduvive::texts::holder {

// The holder of a desk's record, one fact a line. An empty name shows the login alone.
inline std::string DeskHolderLines(std::string_view name, std::string_view login,
                                   std::string_view host, std::string_view folder,
                                   std::string_view since) {
  std::string who = name.empty() ? std::string(login)
                                 : Compose(name, {"（", login, "）"});
  return Compose("\n名前：", {who, "\nコンピュータ：", host, "\n作業フォルダ：", folder,
                             "\n取り込んだ日時：", since});
}

// An office program's lock file; what could not be read is left out.
inline std::string OfficeHolderLines(std::string_view name, std::string_view since) {
  std::string lines;
  if (!name.empty()) lines += Compose("\n名前：", {name});
  if (!since.empty()) lines += Compose("\n開いた日時：", {since});
  return lines;
}

inline constexpr std::string_view kTakenByDesk = "\n次の人が、くぶridarで取り込んでいます。";
inline constexpr std::string_view kAskHolderToRelease =
    "\n取り込んだ人のくぶridarで、戻すか破棄してもらってください。";
inline constexpr std::string_view kOpenInOfficeProgram = "\n次の人が、オフィスソフトで開いています。";
inline constexpr std::string_view kOpenInSomeOfficeProgram =
    "\n誰かが、オフィスソフトで開いています。";
inline constexpr std::string_view kTakenAtTheSameTime =
    "\nほかのくぶridarが、同時に同じファイルを取り込みました。";
inline constexpr std::string_view kRecordNotWritten =
    "\n取り込んだ人の記録(.~lock.ファイル名#)をファイルの横に作れませんでした。";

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
inline constexpr std::string_view kRefusedForSafety =
    "\nよって、安全のため、ファイルの取り込みを拒否します。";
inline std::string RecordNotWritten(std::string_view fileName) {
  return Compose(fileName, {kRecordNotWritten, kRefusedForSafety});
}

// Breaking a hold.
inline constexpr std::string_view kBreakDeskHold =
    "\nこのファイルの取り込みを解除して、読み取り専用をはずします。";
inline constexpr std::string_view kHolderCannotReturn =
    "\n取り込んだ人のくぶridarが戻そうとすると、読み取り専用が解除されているという警告が出ます。";
inline constexpr std::string_view kNoRecord =
    "\nこのファイルは読み取り専用ですが、取り込んだ人の記録がありません。"
    "\n(古いくぶridarで取り込まれたか、手で読み取り専用にされたファイルです。)";
inline constexpr std::string_view kLiftMark = "\n読み取り専用をはずします。";
inline constexpr std::string_view kIsThatAllRight = "\nよろしいですか？";
inline constexpr std::string_view kReallyBreak =
    "\n本当に取り込みを解除してもよろしいですか？\n元には戻せません。";
inline constexpr std::string_view kBroken = "\n取り込みを解除しました。";
inline constexpr std::string_view kMarkLifted = "\n読み取り専用をはずしました。";
inline constexpr std::string_view kHeldByThisDesk =
    "\nこのファイルは、このくぶridarが取り込んでいます。手放すときは破棄してください。";
inline constexpr std::string_view kOfficeProgramHasIt =
    "\nオフィスソフトで開かれているため、解除しません。";
inline constexpr std::string_view kNotHeld = "\nこのファイルは取り込まれていません。";
inline constexpr std::string_view kNotThere = "\nファイルが見つかりません。";
inline constexpr std::string_view kRecordNotRemoved =
    "\n読み取り専用ははずしましたが、取り込んだ人の記録を削除できませんでした。\n";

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
inline std::string WhoFree(std::string_view path) { return Compose(path, {": 空いています"}); }
inline std::string WhoTaken(std::string_view path, std::string_view name, std::string_view login,
                            std::string_view host, std::string_view folder,
                            std::string_view since) {
  std::string who = name.empty() ? std::string(login) : Compose(name, {"（", login, "）"});
  return Compose(path, {": ", who, "が ", host, " の ", folder, " に取り込んでいます(", since,
                        " から)"});
}
inline std::string WhoOffice(std::string_view path, std::string_view name, std::string_view since) {
  std::string text = Compose(path, {": ", name.empty() ? "誰か" : name, "がオフィスソフトで開いています"});
  if (!since.empty()) text += Compose("(", {since, " から)"});
  return text;
}
inline std::string WhoReadOnlyWithoutRecord(std::string_view path) {
  return Compose(path, {": 読み取り専用ですが、取り込んだ人の記録がありません"});
}
inline std::string WhoNotThere(std::string_view path) {
  return Compose(path, {": 見つかりません"});
}

}  // namespace ruduvive::texts::holder
