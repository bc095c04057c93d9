// The probe under failing calls: whichever fails, the file counts as in use and is
// never lost; a way back that fails once is tried again, and one that keeps failing
// leaves the file under the probe name and says so.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_fixtures.h"
#include "platform/rename_probe.h"
#include "support/fail_call.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace ruduvive::testing {
namespace {

using platform::ProbeResult;

struct ProbeFaultCase {
  const char* name;
  const char* call;
  int nth;
  int error;
  ProbeResult expected;
  bool leftUnderProbeName;
  const char* on = "";  // the part of the failing call's path
};

void PrintTo(const ProbeFaultCase& c, std::ostream* out) { *out << c.name; }

class ProbeFaultTest : public ::testing::TestWithParam<ProbeFaultCase> {};

TEST_P(ProbeFaultTest, AFailedCallNeverLosesTheFile) {
  TempFolder temp;
  std::string file = temp.File("plan.xls");
  std::string probe = temp.File("kuvname.ren");
  WriteFile(file, "content");

  FailCall fault(GetParam().call, GetParam().nth, GetParam().error, GetParam().on);
  EXPECT_EQ(platform::ProbeRename(file, probe), GetParam().expected);

  const bool underProbe = GetParam().leftUnderProbeName;
  EXPECT_EQ(ReadFile(underProbe ? probe : file), "content");
  EXPECT_FALSE(Exists(underProbe ? file : probe));
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Calls, ProbeFaultTest,
    ::testing::Values(ProbeFaultCase{"MoveAway", "MoveFileW", 1, ERROR_SHARING_VIOLATION,
                                     ProbeResult::kInUse, false},
                      ProbeFaultCase{"MoveBackOnce", "MoveFileW", 2, ERROR_SHARING_VIOLATION,
                                     ProbeResult::kFree, false},
                      ProbeFaultCase{"MoveBackEveryTime", "MoveFileW", 0,
                                     ERROR_SHARING_VIOLATION, ProbeResult::kLeftUnderProbeName,
                                     true, "kuvname.ren"}),
    [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(
    Calls, ProbeFaultTest,
    ::testing::Values(
        ProbeFaultCase{"Status", "stat", 1, EIO, ProbeResult::kInUse, false},
        // Somebody holds a lease: opening would wait for its break.
        ProbeFaultCase{"OpenForTheLease", "open", 1, EWOULDBLOCK, ProbeResult::kInUse, false},
        ProbeFaultCase{"LeaseRefusedForAHolder", "fcntl", 1, EAGAIN, ProbeResult::kInUse, false},
        // No lease for us (not the owner): the scan of the processes finds no holder.
        ProbeFaultCase{"LeaseNotGranted", "fcntl", 1, EACCES, ProbeResult::kFree, false},
        ProbeFaultCase{"MoveAway", "renameat2", 1, EBUSY, ProbeResult::kInUse, false},
        ProbeFaultCase{"MoveBackOnce", "renameat2", 2, EBUSY, ProbeResult::kFree, false},
        ProbeFaultCase{"MoveBackEveryTime", "renameat2", 0, EEXIST,
                       ProbeResult::kLeftUnderProbeName, true, "kuvname.ren"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace ruduvive::testing
