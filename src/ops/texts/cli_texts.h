#pragma once
// The terminal front end's own texts: its usage, the refusal while another instance
// runs, and the hint when no Open With chooser answers. The boxes themselves carry the
// commands' texts unchanged.

#include <string_view>

namespace ruduvive::texts::cli {

inline constexpr std::string_view kUsage =
    "usage: ruduvive-cli [--yes | --no] COMMAND [ARGUMENT...]\n"
    "       ruduvive-cli list [--json]\n"
    "       ruduvive-cli backups [--json] [NAME]\n"
    "       ruduvive-cli --help | --version\n"
    "  list                   one line per row: fileName TAB sourceFolder TAB modifiedText\n"
    "  take-in PATH...        take the files in, as if they were dropped on the list\n"
    "  return NAME            return the row whose fileName is NAME\n"
    "  discard NAME           discard the row whose fileName is NAME\n"
    "  open NAME              open the work copy with its program\n"
    "  open-with NAME         choose a program for the work copy\n"
    "  open-folder NAME       open the folder the file was taken from\n"
    "  open-backup            open the backup folder\n"
    "  who PATH...            who holds each file, or every held file of a folder\n"
    "  break PATH             free a stale hold of another desk: lift the mark, remove\n"
    "                         its record (asks twice)\n"
    "  backups [NAME]         the backup snapshots, newest first: snapshot TAB kind TAB\n"
    "                         fileName TAB sourceFolder TAB size (reads only)\n"
    "  backups --older-than DAYS --remove\n"
    "                         remove the snapshots older than DAYS days, but the newest\n"
    "                         of each file\n"
    "  restore SNAPSHOT NAME  bring the version in SNAPSHOT back: into the work copy of a\n"
    "                         row NAME, or else over its free source\n"
    "options:\n"
    "  --yes                  answer OK to every confirmation\n"
    "  --no                   answer Cancel to every confirmation\n"
    "  --json                 list: the rows as a JSON array of objects with name,\n"
    "                         sourceFolder, modifiedText and workCopyPresent;\n"
    "                         who: one object per file with path, state and the holder;\n"
    "                         backups: the snapshots as a JSON array\n"
    "  --older-than DAYS      backups --remove: the age beyond which snapshots go\n"
    "  --remove               backups --older-than: remove those snapshots\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "  --                     what follows is not an option\n"
    "Without --yes or --no a confirmation is asked on the terminal, or answered Cancel\n"
    "when standard input is not a terminal.\n"
    "Exit status: 0 done, 1 refused or declined, 2 usage error, 3 another instance runs,\n"
    "255 after a fatal stop; who: 0 all free, 4 a path not there, 5 any held;\n"
    "break: 0 freed, 1 declined, 4 not there, 5 refused.\n";

inline constexpr std::string_view kProgram = "ruduvive-cli";

// The kind lines of the blocks on standard error.
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kWarning = "warning";
inline constexpr std::string_view kQuestion = "question";
inline constexpr std::string_view kNotice = "notice";

inline constexpr std::string_view kAskOk = "OK? [y/N] ";

inline constexpr std::string_view kAnotherInstance =
    "すでに別のインスタンスが実行中です。\n"
    "同時に実行するとインクルードファイルを上書きし合うため、終了します。";

inline constexpr std::string_view kNoChooser =
    "ruduvive-cli: no Open With chooser is available (no desktop portal answered)\n";

}  // namespace ruduvive::texts::cli
