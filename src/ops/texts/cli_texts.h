/*
 * Builds the wording a command-line program prints: usage and usage errors, reports of finished or
 * refused work, and progress while it waits. Fixed wording is mostly held in constants; wording
 * that takes names, paths or numbers comes from small functions that return a finished string,
 * mostly by way of Fill. Text in Msg is prose for the reader, while the plain string_view
 * constants are fixed words. Nothing here prints or keeps state, so prefixes and line ends that a
 * text does not carry are the caller's to add.
 */
#pragma once
// The terminal front end's own texts: its usage, the refusal while another instance
// runs, and the hint when no Open With chooser answers. The boxes themselves carry the
// commands' texts unchanged.

#include <string>
#include <string_view>

#include "ops/texts/text.h"

namespace ruduvive::texts::cli {

// One single message, so a catalog has to hold the whole of it as one entry: after a change to any
// character here, the lookup by the old English no longer matches. Descriptions start at column 25
// and continuation lines are indented by as many blanks. Options, commands and exit statuses are
// listed by hand, so a change to one of them has to be made here too.
inline constexpr Text kUsage =
    Msg("usage: ruduvive-cli [--yes | --no] [-q | -v] COMMAND [ARGUMENT...]\n"
        "       ruduvive-cli list [--json]\n"
        "       ruduvive-cli status [--json] [NAME...]\n"
        "       ruduvive-cli backups [--json] [NAME]\n"
        "       ruduvive-cli take-in --wait[=SECONDS] PATH...\n"
        "       ruduvive-cli who --watch [--json] PATH...\n"
        "       ruduvive-cli --help | --version\n"
        "  list                   one line per row: fileName TAB sourceFolder TAB modifiedText\n"
        "  status [NAME...]       what the desk knows of each row (or of the NAMEs) now\n"
        "  take-in PATH...        take the files in, as if they were dropped on the list\n"
        "                         (--wait: those somebody else holds once they come free)\n"
        "  return NAME            return the row whose fileName is NAME\n"
        "  discard NAME           discard the row whose fileName is NAME\n"
        "  open NAME              open the work copy with its program\n"
        "  open-with NAME         choose a program for the work copy\n"
        "  open-folder NAME       open the folder the file was taken from\n"
        "  open-backup            open the backup folder\n"
        "  who PATH...            who holds each file, or every held file of a folder\n"
        "                         (--watch: and every change, until Ctrl-C)\n"
        "  break PATH             free a stale hold of another desk: lift the mark, remove\n"
        "                         its record (asks twice)\n"
        "  backups [NAME]         the backup snapshots, newest first: snapshot TAB kind TAB\n"
        "                         fileName TAB sourceFolder TAB size\n"
        "  backups --older-than DAYS --remove\n"
        "                         remove the snapshots older than DAYS days, but the newest\n"
        "                         of each file\n"
        "  restore SNAPSHOT NAME  bring the version in SNAPSHOT back: into the work copy of a\n"
        "                         row NAME, or else over its free source\n"
        "list, status and backups without --remove only read: they run beside a desk on the\n"
        "same folder, and create and mend nothing.\n"
        "options:\n"
        "  --yes                  answer OK to every confirmation\n"
        "  --no                   answer Cancel to every confirmation\n"
        "  -q, --quiet            do not say what was done\n"
        "  -v, --verbose          also say each step as it begins\n"
        "  --json                 list, status: the rows as a JSON array of objects;\n"
        "                         who: one object per file with path, state and the holder;\n"
        "                         backups: the snapshots as a JSON array\n"
        "  --older-than DAYS      backups --remove: the age beyond which snapshots go\n"
        "  --remove               backups --older-than: remove those snapshots\n"
        "  --wait[=SECONDS]       take-in: wait for files held by others and take them in\n"
        "                         once free; at most SECONDS, then refused (5)\n"
        "  --watch                who: print the changes of the holds until Ctrl-C (130)\n"
        "  -h, --help             show this help and exit\n"
        "  --version              show the version and exit\n"
        "  --                     what follows is not an option\n"
        "Without --yes or --no a confirmation is asked on the terminal, or answered Cancel\n"
        "when standard input is not a terminal. Every message, the lines of what was done\n"
        "included, goes to standard error; the rows go to standard output.\n"
        "Exit status:\n"
        "  0    done\n"
        "  1    declined: a question was answered Cancel\n"
        "  2    usage error\n"
        "  3    another desk holds the working area\n"
        "  4    no row of that name in the list\n"
        "  5    refused: held, unsafe, not a plain file, a check failed, or the list could\n"
        "       not be saved\n"
        "  130  stopped by Ctrl-C (a copy, a wait, or who --watch)\n"
        "  255  a fatal stop\n"
        "With several names the worst wins: 255, 130, 5, 4, 1, then 0.\n"
        "who: 0 all free, 4 a path not there, 5 any held; break: 0 freed, 1 declined,\n"
        "4 not there, 5 refused.\n");

// The name is also written out in kUsage and kNoChooser; changing it here alone leaves those
// behind.
inline constexpr std::string_view kProgram = "ruduvive-cli";

// The usage errors, each said after "ruduvive-cli: " and followed by the usage. Option
// and command names stay as they are typed.
inline std::string UnknownOption(std::string_view option) {
  // The option goes in just as it was typed: "--%1" gives "unknown option: --%1", because Fill
  // does not expand what it inserts.
  return Fill(Msg("unknown option: %1"), {option});
}
inline std::string UnknownCommand(std::string_view command) {
  return Fill(Msg("unknown command: %1"), {command});
}
inline constexpr Text kNoCommand = Msg("no command given");
inline std::string MissingArgument(std::string_view command) {
  // The command leads the line, so MissingArgument("return") gives "return: missing argument".
  return Fill(Msg("%1: missing argument"), {command});
}
inline std::string TooManyArguments(std::string_view command) {
  return Fill(Msg("%1: too many arguments"), {command});
}
inline std::string ExcludeEachOther(std::string_view option, std::string_view other) {
  // The numbers let a translation name the two options in either order. ExcludeEachOther("--yes",
  // "--no") gives "--yes and --no exclude each other".
  return Fill(Msg("%1 and %2 exclude each other"), {option, other});
}
// For an age that was left out, with nothing to quote; NotDays is for one that was given but
// cannot be read, as in "--older-than: not a number of days: abc".
inline constexpr Text kMissingDays = Msg("--older-than: missing number of days");
inline std::string NotDays(std::string_view argument) {
  return Fill(Msg("--older-than: not a number of days: %1"), {argument});
}
inline std::string NotSeconds(std::string_view argument) {
  return Fill(Msg("--wait: not a number of seconds: %1"), {argument});
}
// Names the commands that take --json, and has to agree with the list in kUsage.
inline constexpr Text kJsonOnly =
    Msg("--json: only the list, status, who and backups commands print JSON");
inline constexpr Text kRemoveOnlyForBackups =
    Msg("--older-than and --remove: only with the backups command");
// Either option without the other is an error: an age alone removes nothing, and removal has no
// age to go by unless one is given.
inline constexpr Text kRemoveNeedsAge = Msg("backups: --older-than DAYS and --remove go together");
inline constexpr Text kRemoveTakesNoMore = Msg("backups --remove: takes neither NAME nor --json");
inline constexpr Text kWaitOnlyForTakeIn = Msg("--wait: only with the take-in command");
inline constexpr Text kWatchOnlyForWho = Msg("--watch: only with the who command");

// The kind lines of the blocks on standard error.
inline constexpr std::string_view kError = "error";
// These kind words are not wrapped in Msg, so they stay the same whatever language the text around
// them is in.
inline constexpr std::string_view kWarning = "warning";
inline constexpr std::string_view kQuestion = "question";
inline constexpr std::string_view kNotice = "notice";

// Ends in a blank and no line feed, so that the answer is typed on the same line. The capital N
// marks Cancel as the default.
inline constexpr Text kAskOk = Msg("OK? [y/N] ");

// Has no subject before it, so it starts without the line feed that kNotInList needs to get below
// its name.
inline constexpr Text kAnotherInstance =
    Msg("Another instance is already running.\n"
        "Two running at once would overwrite each other's include file, so this one is closing.");

// A NAME that no row has: the block's subject is the name.
inline constexpr Text kNotInList =
    Msg("\n"
        "There is no file of this name in the list.");

// The lines of what was done, after "ruduvive-cli: ".
inline std::string Returned(std::string_view name, std::string_view folder,
                            std::string_view snapshot) {
  // The backup part is a message of its own, with its own %1, and is left out when snapshot is
  // empty: "returned a.txt to /srv/docs" becomes "returned a.txt to /srv/docs, backup in S1" when
  // snapshot is "S1". A translation of the first part must therefore read well with the second one
  // added at its end.
  std::string line = Fill(Msg("returned %1 to %2"), {name, folder});
  if (!snapshot.empty()) line += Fill(Msg(", backup in %1"), {snapshot});
  return line;
}
inline std::string TakenIn(std::string_view name, std::string_view folder) {
  return Fill(Msg("taken in %1 from %2"), {name, folder});
}
inline std::string Discarded(std::string_view name, std::string_view snapshot) {
  // Unlike in Returned, the backup is part of the one pattern, so snapshot must not be empty here.
  return Fill(Msg("discarded %1, backup in %2"), {name, snapshot});
}
inline std::string Restored(std::string_view name, std::string_view snapshot) {
  // %2 is the snapshot the version came from, not a folder as in TakenIn.
  return Fill(Msg("restored %1 from %2"), {name, snapshot});
}
inline std::string Opened(std::string_view path) { return Fill(Msg("opened %1"), {path}); }
inline std::string ChooserShown(std::string_view path) {
  return Fill(Msg("offered a choice of programs for %1"), {path});
}
// The outcome of one name of several that was not done.
inline std::string NotDone(std::string_view name, std::string_view how) {
  // Joined by hand, since there is no wording to translate in the pattern; how is one of the kHow
  // texts below. With kHowRefused in English, "a.txt" gives "a.txt: refused".
  return std::string(name) + ": " + std::string(how);
}
inline constexpr Text kHowDeclined = Msg("declined");
inline constexpr Text kHowRefused = Msg("refused");
inline constexpr Text kHowStopped = Msg("stopped");
inline constexpr Text kHowNotInList = Msg("not in the list");
// The one outcome here where the work itself was carried out. It still counts as not done, because
// the list on disk does not show it; the usage puts a list that could not be saved under status 5.
inline constexpr Text kHowUnsaved = Msg("done, but the list could not be saved");

// The lines of a take-in that waits (--wait), said even with -q: for whom it waits (a
// line of `who`), that the file came free, and how a wait ended without the file.
inline std::string WaitingFor(std::string_view whoLine) {
  // The line passed in already starts with the path and names the holder, so the result reads like
  // "waiting for /srv/a.txt: taken in by taro on pc1 in /work (since 9:00)".
  return Fill(Msg("waiting for %1"), {whoLine});
}
inline std::string WaitingForInUse(std::string_view path) {
  // For when there is only a path to give and no holder to name.
  return Fill(Msg("waiting for %1: in use"), {path});
}
inline std::string CameFree(std::string_view path) {
  return Fill(Msg("%1 came free: taking it in"), {path});
}
inline std::string StoppedWaiting(std::string_view path) {
  return Fill(Msg("stopped waiting for %1"), {path});
}
inline std::string WaitedInVain(std::string_view path, int seconds) {
  // The string made by to_string lives until the end of this statement. Fill copies it into its
  // own result before that, so passing a view of it is sound; a view kept any longer would dangle.
  return Fill(Msg("%1: still held after %2 seconds: not taken in"),
              {path, std::to_string(seconds)});
}

// `who --watch`, once it follows the share: what follows on standard output are changes.
inline std::string_view WatchingHolds() {
  // Without placeholders there is nothing to fill in, so the text is handed on as a view and no
  // string is built.
  return Msg("watching the holds: changes follow as they happen (Ctrl-C stops)");
}

// The words of `status`, after the name and a tab, separated by blanks.
inline constexpr std::string_view kStateTaken = "taken";
// Hyphens stand inside these words because blanks separate one word from the next: "source-gone"
// must stay one field for a script that splits the line. They are not wrapped in Msg, so scripts
// can compare them in any language.
inline constexpr std::string_view kStateEdited = "edited";
inline constexpr std::string_view kStateSourceGone = "source-gone";
inline constexpr std::string_view kStateSourceWritable = "source-writable";
inline constexpr std::string_view kStateSourceChanged = "source-changed";
inline constexpr std::string_view kStateWorkCopyMissing = "work-copy-missing";

// Carries the program's name and its own line feed, so it is printed as it stands, without the
// prefix the usage errors get.
inline constexpr Text kNoChooser =
    Msg("ruduvive-cli: no Open With chooser is available (no desktop portal answered)\n");

}  // namespace ruduvive::texts::cli
