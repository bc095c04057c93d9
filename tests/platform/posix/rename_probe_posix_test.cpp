// Linux lets an open file be renamed and a rename replace an existing name, so these
// are the cases the probe has to find out by other means.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "support/posix/child_process.h"
#include "platform/file_fixtures.h"
#include "platform/rename_probe.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

using platform::ProbeResult;

class HeldFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
};

// "<" reading, ">>" writing, "<>" both.
TEST_P(HeldFileTest, FileHeldOpenByAnotherProcessIsInUseUntilReleased) {
  WriteFile(file, "content");
  ReadyChild holder(HoldOpen(file, GetParam()));
  ASSERT_TRUE(holder.ready());

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);
  EXPECT_EQ(ReadFile(file), "content");
  EXPECT_FALSE(Exists(probe));

  holder.Stop();
  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kFree);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeldFileTest, ::testing::Values("<", ">>", "<>"));

TEST(ProbeTargetTest, DanglingLinkAtTheProbePathIsNotReplaced) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
  WriteFile(file, "content");
  std::filesystem::create_symlink("nowhere", PathOf(probe));

  EXPECT_EQ(platform::ProbeRename(file, probe), ProbeResult::kInUse);

  EXPECT_EQ(ReadFile(file), "content");
  EXPECT_EQ(std::filesystem::read_symlink(PathOf(probe)), "nowhere");
}

struct LockCase {
  const char* file;
  const char* lock;
  ProbeResult expected;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.file << " beside " << c.lock; }

class OfficeLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(OfficeLockTest, LockFileBesideTheFileMeansInUse) {
  TempFolder temp;
  std::string file = temp.File(GetParam().file);
  WriteFile(file, "content");
  WriteFile(temp.File(GetParam().lock), "user,host,time;");

  EXPECT_EQ(platform::ProbeRename(file, file + "kuvname.ren"), GetParam().expected);
  EXPECT_EQ(ReadFile(file), "content");
}

INSTANTIATE_TEST_SUITE_P(
    Suites, OfficeLockTest,
    ::testing::Values(LockCase{"report.odt", ".~lock.report.odt#", ProbeResult::kInUse},
                      LockCase{"report.doc", "~$report.doc", ProbeResult::kInUse},
                      LockCase{"quarterly.xlsx", "~$uarterly.xlsx", ProbeResult::kInUse},
                      LockCase{"quarterly.xlsx", "~$arterly.xlsx", ProbeResult::kInUse},
                      // Shortened by characters, not bytes.
                      LockCase{"議事録の下書き.docx", "~$録の下書き.docx", ProbeResult::kInUse},
                      LockCase{"report.odt", ".~lock.other.odt#", ProbeResult::kFree},
                      LockCase{"a.doc", "~$doc", ProbeResult::kFree}));

// An unprivileged prober may not take a lease on a file it does not own; it must then
// find the holder among the processes it can see.
TEST(UnprivilegedProbeTest, FindsAHolderWithoutALease) {
  TempFolder temp;
  ASSERT_EQ(chown(temp.path().c_str(), 65534, 65534), 0);  // so the prober may rename
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("plan.xlskuvname.ren");
  WriteFile(file, "content");
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);  // root's file, readable by everybody
  std::vector<std::string> prober = AsNobody({PROBE_PATH_TOOL, file, probe});

  EXPECT_EQ(RunForOutput(prober), "free");

  ReadyChild holder(AsNobody(HoldOpen(file, "<")));
  ASSERT_TRUE(holder.ready());
  EXPECT_EQ(RunForOutput(prober), "in-use");
  EXPECT_EQ(ReadFile(file), "content");
}

}  // namespace
}  // namespace ruduvive::testing
