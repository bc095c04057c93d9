#include "store/holder_record.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

struct LockCase {
  const char* file;
  const char* lock;
  bool held;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.file << " beside " << c.lock; }

class OfficeLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(OfficeLockTest, LockFileBesideTheFileMeansInUse) {
  TempFolder temp;
  std::string file = temp.File(GetParam().file);
  WriteFile(file, "content");
  WriteFile(temp.File(GetParam().lock), "user,host,time;");

  EXPECT_EQ(OtherLockFileBeside(file), GetParam().held);
  EXPECT_EQ(ReadFile(file), "content");
}

INSTANTIATE_TEST_SUITE_P(
    Suites, OfficeLockTest,
    ::testing::Values(LockCase{"report.odt", ".~lock.report.odt#", true},
                      LockCase{"report.doc", "~$report.doc", true},
                      LockCase{"quarterly.xlsx", "~$uarterly.xlsx", true},
                      LockCase{"quarterly.xlsx", "~$arterly.xlsx", true},
                      // Shortened by characters, not bytes.
                      LockCase{"議事録の下書き.docx", "~$録の下書き.docx", true},
                      LockCase{"report.odt", ".~lock.other.odt#", false},
                      LockCase{"a.doc", "~$doc", false}));

}  // namespace
}  // namespace ruduvive::testing
