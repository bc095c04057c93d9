#pragma once
// Paths as text: splitting, joining, the temporary beside a file, the absolute form.
// Separators are this platform's (see path_rules.h).

#include <string>
#include <string_view>

namespace platform {

// "dir/name" -> "dir/" (the separator kept); "name" -> "" (the current directory).
std::string FolderPart(const std::string& path);
// "dir/name" -> "name"; "dir/" -> "".
std::string NamePart(const std::string& path);
// The folder and the name with one separator between them; an empty folder gives the
// name alone.
std::string JoinPath(const std::string& folder, const std::string& name);

// The one temporary a file is replaced through: ".NAME.tmp" in the file's folder. One
// fixed name per target, so that a temporary left by a crash is found and replaced by
// the next save instead of piling up.
std::string TemporaryFor(const std::string& path);

// The name a copy is written under before it is renamed onto `path`: a hidden name in
// the same folder, ".kuvcopy.WRITER-ATTEMPT.tmp". WRITER names the machine and the
// process writing it ("host.u1000.1234" with its user on POSIX, see
// primitives::CopyWriter), so that a temporary left by a killed copy can be told as such
// by its name alone; the attempt number
// makes it unique, as the temporary is created exclusively and another attempt taken
// when the name is in use (it never stands for a file of anybody else's).
std::string CopyTemporaryFor(const std::string& path, const std::string& writer, int attempt);

// The WRITER of a name made by CopyTemporaryFor (the name alone, without its folder);
// empty for every other name, the temporaries named by an earlier version of the desk
// (".kuvcopy1234-1.tmp", without a machine) among them.
std::string CopyTemporaryWriter(const std::string& name);

// `text` made fit to be a part of a file name on every platform and share: ASCII
// letters, digits and '-' kept, anything else '_', at most `length` characters.
std::string NameComponentOf(std::string_view text, std::size_t length);

// Whether `name` (without its folder) is a copy's temporary as CopyTemporaryFor makes
// them, of this or an earlier or later desk: ".kuvcopy", whatever names the process that
// made it, ".tmp". Only the pattern is read: whose and whether whole is the caller's to prove.
bool IsCopyTemporaryName(const std::string& name);

// The name the old version of `path` has while a copy takes its place keeping the place
// (ReplaceFileFromCopy on Windows): "NAMEkuvold.bak" beside it. One fixed name per file,
// so that the next start finds the old version of a file whose replace was killed by the
// file's own name.
std::string ReplacedBackupFor(const std::string& path);

// The path completed from the current directory where it is relative, as the platform
// completes one, written with this platform's separator; "." components are dropped.
std::string AbsolutePath(const std::string& path);

// The path with its folder in the plain absolute form the system itself resolves it to
// (no "." or "..", one separator each; on POSIX also every link in the folder followed,
// as realpath does), the last component kept as given. A folder that cannot be resolved
// (it does not exist) leaves the path as AbsolutePath gives it; an empty path stays empty.
std::string ResolvedFolderPath(const std::string& path);

}  // namespace platform
