// The form in which the layer hands paths to the system, and what it changes: files
// whose plain names the system would rewrite are reached as named, never another file,
// and paths longer than 260 characters work.

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "platform/file_copy.h"
#include "platform/file_mode.h"
#include "platform/file_status.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"
#include "platform/path_text.h"
#include "platform/rename_probe.h"
#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using platform::win32::FullPath;
using platform::win32::Narrow;
using platform::win32::PlainPath;
using platform::win32::SystemPath;

// One row of the table: a path as the layer receives it, and the exact wide string that SystemPath
// must make of it. The name becomes the test's suffix, and gtest accepts only unique names of
// letters, digits and underscores there.
struct PathForm {
  const char* name;
  const char* given;
  const wchar_t* system;
};

// gtest finds this through the namespace of its argument, so it must stay beside PathForm; without
// it a failing row would be printed as raw bytes.
void PrintTo(const PathForm& row, std::ostream* out) { *out << row.name; }

class Win32SystemPathTest : public ::testing::TestWithParam<PathForm> {};

TEST_P(Win32SystemPathTest, IsAbsoluteNormalisedAndPrefixed) {
  EXPECT_EQ(SystemPath(GetParam().given), GetParam().system);
}

// Ordinary paths are normalised before the prefix goes on, because behind it the system resolves
// neither dots nor forward slashes. In C:\share\.\old\..\\plan.xls the single dot drops out, old
// and the .. cancel and the doubled separator shrinks to one, which leaves C:\share\plan.xls. A
// path that already bears the prefix passes unchanged, even with .. inside, and an empty one stays
// empty instead of turning into the current directory.
INSTANTIATE_TEST_SUITE_P(
    Forms, Win32SystemPathTest,
    ::testing::Values(
        PathForm{"Drive", "C:\\share\\plan.xls", L"\\\\?\\C:\\share\\plan.xls"},
        PathForm{"ForwardSlashes", "C:/share/sub/plan.xls", L"\\\\?\\C:\\share\\sub\\plan.xls"},
        PathForm{"DotsAndDoubledSeparators", "C:\\share\\.\\old\\..\\\\plan.xls",
                 L"\\\\?\\C:\\share\\plan.xls"},
        PathForm{"DotDotStopsAtTheDrive", "C:\\..\\..\\plan.xls", L"\\\\?\\C:\\plan.xls"},
        PathForm{"FinalSeparatorKept", "C:\\share/", L"\\\\?\\C:\\share\\"},
        PathForm{"DriveRoot", "C:\\", L"\\\\?\\C:\\"},
        PathForm{"NameEndingInADotOrSpaceKept", "C:\\share\\plan. ", L"\\\\?\\C:\\share\\plan. "},
        PathForm{"DeviceNameKept", "C:\\share\\con.txt", L"\\\\?\\C:\\share\\con.txt"},
        PathForm{"Unc", "\\\\server\\share\\plan.xls", L"\\\\?\\UNC\\server\\share\\plan.xls"},
        PathForm{"UncDotDotStopsAtTheShare", "//server/share/../../plan.xls",
                 L"\\\\?\\UNC\\server\\share\\plan.xls"},
        PathForm{"AlreadyVerbatim", "\\\\?\\C:\\a\\..\\plan.", L"\\\\?\\C:\\a\\..\\plan."},
        PathForm{"Empty", "", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32SystemPathTest, CompletesRelativePathsFromTheCurrentDirectory) {
  TempFolder folder;
  CurrentDirectoryGuard inside(folder.path());
  // The expected paths are built from what the layer itself reports, so another spelling of the
  // temp folder cannot upset the comparison.
  const std::string here = platform::CurrentDirectory();
  // Longer than a drive root such as C:\, so that adding a backslash below never doubles one and
  // the first two characters can be cut off as the drive.
  ASSERT_GT(here.size(), 3u);
  EXPECT_EQ(Narrow(SystemPath(".\\KUV\\plan.")), "\\\\?\\" + here + "\\KUV\\plan.");
  EXPECT_EQ(Narrow(SystemPath("KUV/../con.txt")), "\\\\?\\" + here + "\\con.txt");
  // A leading separator without a drive borrows only the drive: with the current directory at C:\t
  // the result is \\?\C:\plan.xls, not a path below t.
  EXPECT_EQ(Narrow(SystemPath("\\plan.xls")), "\\\\?\\" + here.substr(0, 2) + "\\plan.xls");
  // "C:name" is completed from the current directory of its drive, here the current one.
  EXPECT_EQ(Narrow(SystemPath(here.substr(0, 2) + "memo ")), "\\\\?\\" + here + "\\memo ");
  // AbsolutePath completes the name but adds no prefix. The system's own completion would drop the
  // final dot here and turn nul into the device, so both names must come through untouched.
  EXPECT_EQ(platform::AbsolutePath("plan."), here + "\\plan.");
  EXPECT_EQ(platform::AbsolutePath("nul"), here + "\\nul");
}

TEST(Win32SystemPathTest, PlainPathTakesThePrefixOff) {
  EXPECT_EQ(PlainPath(L"\\\\?\\C:\\share\\plan."), "C:\\share\\plan.");
  EXPECT_EQ(PlainPath(L"\\\\?\\UNC\\server\\share\\a"), "\\\\server\\share\\a");
  EXPECT_EQ(PlainPath(L"C:\\plain"), "C:\\plain");
}

// A bare file name and the verdict expected for it; the name serves both as the input and as the
// source of the test's suffix.
struct Rewrite {
  const char* name;
  platform::NameRewrite rewrite;
};

void PrintTo(const Rewrite& row, std::ostream* out) { *out << row.name; }

class Win32NameRewriteTest : public ::testing::TestWithParam<Rewrite> {};

TEST_P(Win32NameRewriteTest, FindsWhatTheSystemReadsAsAnotherName) {
  EXPECT_EQ(platform::HowTheSystemRewrites(GetParam().name), GetParam().rewrite);
}

using platform::NameRewrite;
// A device is recognised by what stands before the first dot, whatever its case and even with a
// space before that dot, so Aux.tar.gz and "con .txt" both count. The whole part has to match:
// COM10 has a digit too many, LPT has none, and console and xnul merely contain a device's name.
INSTANTIATE_TEST_SUITE_P(
    Names, Win32NameRewriteTest,
    ::testing::Values(Rewrite{"plan.", NameRewrite::kEndsInDotOrSpace},
                      Rewrite{"memo ", NameRewrite::kEndsInDotOrSpace},
                      Rewrite{"plan.xls..", NameRewrite::kEndsInDotOrSpace},
                      Rewrite{"CON", NameRewrite::kDeviceName},
                      Rewrite{"nul", NameRewrite::kDeviceName},
                      Rewrite{"con.txt", NameRewrite::kDeviceName},
                      Rewrite{"Aux.tar.gz", NameRewrite::kDeviceName},
                      Rewrite{"con .txt", NameRewrite::kDeviceName},
                      Rewrite{"COM1", NameRewrite::kDeviceName},
                      Rewrite{"lpt9.log", NameRewrite::kDeviceName},
                      Rewrite{"COM\xC2\xB9", NameRewrite::kDeviceName},
                      Rewrite{"console.txt", NameRewrite::kNone},
                      Rewrite{"COM10", NameRewrite::kNone},
                      Rewrite{"LPT", NameRewrite::kNone},
                      Rewrite{"xnul.txt", NameRewrite::kNone},
                      Rewrite{".profile", NameRewrite::kNone},
                      Rewrite{"plan.xls", NameRewrite::kNone}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.name)) {
        // Anything but a letter or digit becomes an underscore, byte by byte, so "con .txt" gives
        // con__txt and stays distinct from con_txt. The cast is needed because isalnum is
        // undefined for negative values, which bytes above 127 can be where char is signed.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

// Files made and looked at only through the system's own form, so that the test never
// leans on the layer's rewriting or on its absence.
class Win32VerbatimFileTest : public ::testing::Test {
 protected:
  // This body runs before the member folder is destroyed, so the awkward names are removed by
  // their exact spelling while the folder still stands. Each test makes only some of them, which
  // is why the results are ignored.
  ~Win32VerbatimFileTest() override {
    for (const char* name : {"plan.", "memo ", "con.txt", "nul", "copy.", "plan.kuvname.ren"}) {
      platform::RemoveFile(folder.File(name));
    }
  }
  // Asks the system directly, but with the prefixed form, so that nul means the entry in the
  // folder and not the device. A missing entry gives INVALID_FILE_ATTRIBUTES.
  static DWORD VerbatimAttributes(const std::string& path) {
    return GetFileAttributesW(SystemPath(path).c_str());
  }
  TempFolder folder;
};

// "plan." and "memo " beside "plan" and "memo": each call reaches the file it names.
TEST_F(Win32VerbatimFileTest, NamesEndingInADotOrASpaceNeverReachTheirTrimmedTwin) {
  // Each twin holds its own name, so a write that slips onto the wrong file shows in the reads
  // further down.
  WriteFile(folder.File("plan"), "plan");
  WriteFile(folder.File("memo"), "memo");

  // No "plan." exists at this point, so all three calls have to fail. With the dot trimmed they
  // would find "plan" and succeed; the probe reports kInUse for a missing file too, as it cannot
  // be renamed.
  EXPECT_FALSE(platform::ReadFileStatus(folder.File("plan.")));
  EXPECT_FALSE(platform::SetReadOnly(folder.File("plan.")).ok());
  EXPECT_EQ(platform::ProbeRename(folder.File("plan."), folder.File("plan.kuvname.ren")),
            platform::ProbeResult::kInUse);
  ASSERT_TRUE(platform::WriteFileInPlace(folder.File("memo "), "new").ok());
  ASSERT_TRUE(platform::CopyFileWithStatus(folder.File("plan"), folder.File("copy.")).ok());

  EXPECT_EQ(ReadFile(folder.File("plan")), "plan");
  EXPECT_EQ(ReadFile(folder.File("memo")), "memo");
  // Shows that the failed SetReadOnly above did not mark the twin instead.
  EXPECT_EQ(AttributesOf(folder.File("plan")) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(platform::ReadWholeFile(folder.File("memo ")), "new");
  EXPECT_EQ(platform::ReadWholeFile(folder.File("copy.")), "plan");
  // A copy that lost its final dot on the way would have landed under this name.
  EXPECT_EQ(AttributesOf(folder.File("copy")), INVALID_FILE_ATTRIBUTES);
}

// A device's name in a folder is a plain file there, never the console or nowhere.
TEST_F(Win32VerbatimFileTest, DeviceNamesInAFolderArePlainFiles) {
  // A write to the console or to the null device can succeed as well, so ok() alone proves little;
  // the content read back below is what shows that a real file was made.
  ASSERT_TRUE(platform::WriteFileInPlace(folder.File("con.txt"), "console?").ok());
  ASSERT_TRUE(platform::WriteFileInPlace(folder.File("nul"), "nothing?").ok());

  EXPECT_EQ(platform::ReadWholeFile(folder.File("con.txt")), "console?");
  EXPECT_EQ(platform::KindOfEntry(folder.File("nul")), platform::EntryKind::kPlainFile);
  EXPECT_NE(VerbatimAttributes(folder.File("nul")), INVALID_FILE_ATTRIBUTES);
}

// A stored folder written with '/' (an older desk's row, a hand-edited list): the return's
// replace goes through where the system's replace refuses a '/'.
TEST_F(Win32VerbatimFileTest, ForwardSlashesReachTheFileAsBackslashesDo) {
  WriteFile(folder.File("work.txt"), "returned");
  WriteFile(folder.File("source.txt"), "old");
  std::string slashed = folder.File("source.txt");
  // Turns every separator round, the one after the drive included: C:\t\source.txt becomes
  // C:/t/source.txt. Only the target is changed; the work file keeps its backslashes.
  for (char& c : slashed) c = c == '\\' ? '/' : c;

  platform::OsStatus replaced = platform::ReplaceFileFromCopy(folder.File("work.txt"), slashed);

  ASSERT_TRUE(replaced.ok()) << replaced.Describe();
  EXPECT_EQ(ReadFile(folder.File("source.txt")), "returned");
}

TEST_F(Win32VerbatimFileTest, PathsLongerThan260CharactersWork) {
  std::string deep = folder.Folder();
  // Each pass adds 41 characters, so a start of 50 takes seven passes and ends at 337. The length
  // comes from many short folders because a single name has a limit of its own, and each level is
  // made before the next one needs it as its parent.
  while (deep.size() < 300) {
    deep += std::string(40, 'd') + "\\";
    ASSERT_TRUE(platform::CreateFolder(deep)) << deep;
  }
  const std::string source = deep + "plan.xls";
  const std::string copy = deep + "copy.xls";
  ASSERT_TRUE(platform::WriteFileInPlace(source, "deep").ok());

  ASSERT_TRUE(platform::CopyFileWithStatus(source, copy).ok());
  // The calls that follow still find the copy under its old name, so a probe that answers kFree
  // must leave the file where it was.
  EXPECT_EQ(platform::ProbeRename(copy, copy + "kuvname.ren"), platform::ProbeResult::kFree);
  EXPECT_TRUE(platform::SetReadOnly(copy).ok());
  EXPECT_FALSE(platform::IsWritable(copy));
  // The copy is still read-only from the step above, and the replace has to succeed over it all
  // the same.
  EXPECT_TRUE(platform::ReplaceFileFromCopy(source, copy).ok());
  EXPECT_EQ(platform::ReadWholeFile(copy), "deep");
  EXPECT_TRUE(platform::RemoveFile(copy).ok());
  EXPECT_TRUE(platform::RemoveFile(source).ok());
}

}  // namespace
}  // namespace ruduvive::testing
