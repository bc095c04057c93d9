// Saves that fail after the include file could be opened (here: a file size limit, as a
// full disk would): the user is told why and what the file on disk now holds, and the
// rows in memory stay.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ops/ops_fixture.h"
#include "store/holder_record.h"
#include "support/posix/nobody.h"
#include "ops/texts/include_file_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

class FailedSaveTest : public OpsTest {};

// Room for a few bytes (a one-byte work copy), not for the include file's entry. Only
// the soft limit moves, so that the child can lift it again to report.
void LimitFileSizes(rlim_t bytes = 8) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// The first row fits under the limit, the second does not: the first file is taken in,
// the second is left unmarked, with no work copy, and the box says so.
TEST_F(FailedSaveTest, TakeInMarksNoSourceWhoseRowCannotBeSaved) {
  std::string first = MakeShared("a.txt", "1");
  std::string second = MakeShared("b.txt", "2");
  IncludeList oneRow;
  oneRow.Append({"a.txt", ShareFolder(), "2003/04/01 09:05"});
  ASSERT_TRUE(WriteIncludeFile(oneRow).saved());
  const rlim_t oneRowBytes = ReadFile(work_area::IncludeFile()).size();
  WriteFile(work_area::IncludeFile(), "");
  // The first file's record, longer than the limit, is there already, as a take-in of
  // this desk killed before its row was saved would have left it: the take-in takes it
  // for its own.
  ASSERT_TRUE(WriteHolderRecord(first, ThisDesk({2027, 1, 5, 9, 30, 0})));

  pid_t child = fork();
  if (child == 0) {
    LimitFileSizes(oneRowBytes + 4);
    int refused = list.TakeIn({first, second});
    bool told = boxes.boxes.size() == 1 && boxes.boxes[0].kind == "error" &&
                boxes.boxes[0].text.find(texts::take_in::NotTakenIn("b.txt")) !=
                    std::string::npos;
    bool kept = rows.Count() == 1 && rows.Entry(0).fileName == "a.txt";
    std::_Exit(refused == 1 && told && kept ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::vector<IncludeEntry> saved = SavedRows();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].fileName, "a.txt");
  EXPECT_FALSE(platform::IsWritable(first));
  EXPECT_TRUE(platform::IsWritable(second));
  EXPECT_FALSE(Exists(WorkCopy("b.txt")));
}

struct FailedSave {
  const char* name;
  bool rewriteInPlace;         // the folder refuses the temporary: only nobody meets that
  std::string_view onDisk;     // what the box says the file holds now
};

void PrintTo(const FailedSave& c, std::ostream* out) { *out << c.name; }

class FailedSaveTextTest : public OpsTest, public ::testing::WithParamInterface<FailedSave> {};

// Runs in a child, which writes its one box to standard error for the parent to match.
TEST_P(FailedSaveTextTest, SaysWhyAndWhatTheFileHolds) {
  WriteFile(work_area::IncludeFile(), "a\nb\nc\n");
  if (GetParam().rewriteInPlace) {
    ASSERT_EQ(chmod(work_area::IncludeFile().c_str(), 0666), 0);
    ASSERT_EQ(chmod(".", geteuid() == 0 ? 0755 : 0555), 0);
  }
  rows.Append({"plan.xls", ShareFolder(), "2003/04/01 09:05"});
  auto save = [&] {
    if (GetParam().rewriteInPlace && !BecomeNobodyIfRoot()) std::_Exit(2);
    LimitFileSizes();
    bool saved = list.SaveIncludeList();
    LimitFileSizes(RLIM_INFINITY);
    for (const RecordedBox& box : boxes.boxes) {
      std::fprintf(stderr, "[%s] %s\n", box.kind.c_str(), box.text.c_str());
    }
    std::fprintf(stderr, "saved %d, rows %d\n", saved, rows.Count());
    std::fflush(stderr);
    std::_Exit(0);
  };

  EXPECT_EXIT(save(), ::testing::ExitedWithCode(0),
              Literally("[error] " + work_area::IncludeFile() +
                        std::string(texts::kIncludeFileNotWritten) + "\n") +
                  ".*" + Literally(std::strerror(EFBIG)) +
                  Literally(std::string(GetParam().onDisk) + "\nsaved 0, rows 1\n"));
  chmod(".", 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FailedSaveTextTest,
    ::testing::Values(FailedSave{"FullDisk", false, texts::kIncludeFileKeptAsBefore},
                   FailedSave{"FullDiskRewritingInPlace", true,
                                 texts::kIncludeFileMayBeIncomplete}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruduvive::testing
