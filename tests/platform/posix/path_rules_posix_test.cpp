// The POSIX path rules and local time: names and their case, the current directory.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>

#include "platform/local_time.h"
#include "platform/path_rules.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

std::size_t EntryCount(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(FolderIgnoresCasePosix, AnOrdinaryFolderComparesCase) {
  TempFolder empty;  // probed with a file of its own, which is gone afterwards
  EXPECT_FALSE(platform::FolderIgnoresCase(empty.Folder()));
  EXPECT_EQ(EntryCount(empty.path()), 0u);

  TempFolder withEntry;  // answered by its entry alone
  WriteFile(withEntry.File("Plan.xls"), "");
  EXPECT_FALSE(platform::FolderIgnoresCase(withEntry.Folder()));
  EXPECT_EQ(EntryCount(withEntry.path()), 1u);

  TempFolder twins;  // "a" and "A" tell nothing of each other
  WriteFile(twins.File("a"), "");
  WriteFile(twins.File("A"), "");
  EXPECT_FALSE(platform::FolderIgnoresCase(twins.Folder()));
  EXPECT_EQ(EntryCount(twins.path()), 2u);

  // Asked of a name in it: its twin missing answers; a twin that is there, or a name
  // that is not, leaves it to the other ways of asking.
  EXPECT_FALSE(platform::FolderIgnoresCase(withEntry.Folder(), "Plan.xls"));
  EXPECT_FALSE(platform::FolderIgnoresCase(twins.Folder(), "a"));
  EXPECT_FALSE(platform::FolderIgnoresCase(withEntry.Folder(), "missing.xls"));
  EXPECT_EQ(EntryCount(withEntry.path()), 1u);
}

TEST(FolderIgnoresCasePosix, WorksOnARelativeFolder) {
  TempFolder temp;
  CurrentDirectoryGuard inTemp(temp.path());
  fs::create_directory("KUV");
  EXPECT_FALSE(platform::FolderIgnoresCase("./KUV/"));
  EXPECT_EQ(EntryCount("KUV"), 0u);
}

struct NameCase {
  std::string a, b;
  bool ignoreCase, same;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.a << " / " << c.b << (c.ignoreCase ? " ignoring case" : "");
}

class SameFileNamePosix : public ::testing::TestWithParam<NameCase> {};

TEST_P(SameFileNamePosix, ComparesAsTheFolderDoes) {
  const NameCase& c = GetParam();
  EXPECT_EQ(platform::SameFileName(c.a, c.b, c.ignoreCase), c.same) << c.a << " / " << c.b;
}

// "[" and "{" differ by 0x20, just as "A" and "a" do, so folding by that bit alone would wrongly
// match plan[1] with plan{1}. The shorter names guard against taking a common prefix for equality.
INSTANTIATE_TEST_SUITE_P(Names, SameFileNamePosix,
                         ::testing::Values(NameCase{"Plan.xls", "Plan.xls", false, true},
                                           NameCase{"Plan.xls", "plan.xls", false, false},
                                           NameCase{"Plan.xls", "pLAN.XLS", true, true},
                                           NameCase{"Plan.xls", "Plan.xl", true, false},
                                           NameCase{"plan[1]", "plan{1}", true, false},
                                           NameCase{"見積書", "見積書", true, true},
                                           NameCase{"見積書", "見積", true, false}));

TEST(CurrentDirectoryPosix, IsAbsoluteWithoutATrailingSeparator) {
  TempFolder temp;
  CurrentDirectoryGuard inTemp(temp.path());
  // The system reports the current directory with links resolved, hence canonical(). A trailing
  // separator would add an empty last element to the path and make the two unequal.
  EXPECT_EQ(fs::path(platform::CurrentDirectory()), fs::canonical(temp.path()));
}

TEST(LocalTimePosix, GivesTheFullYearAndMonthsFromOne) {
  const char* previous = getenv("TZ");
  // Copied because setenv may invalidate the string getenv returned; the pointer is kept only to
  // tell an unset TZ from an empty one.
  std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  platform::LocalTime t = platform::ToLocalTime(951825845);  // 2000-02-29 12:04:05 UTC
  // The C library's tm counts years from 1900 and months from 0, so 100 and 1 must arrive as 2000
  // and 2. EXPECT rather than ASSERT lets a mismatch still reach the restoring of TZ below.
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 4);
  EXPECT_EQ(t.second, 5);
  if (previous != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // The C library keeps the zone it last read, so it has to read the restored TZ before later
  // tests in this process use local time.
  tzset();
}

}  // namespace
}  // namespace ruduvive::testing
