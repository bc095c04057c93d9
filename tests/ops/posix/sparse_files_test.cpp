// A file with holes goes through the commands with its holes: the work copy, the
// snapshot and the returned file each hold its data in a few blocks, as it does.

#include "ops/ops_fixture.h"
#include "support/posix/sparse_file.h"

namespace ruduvive::testing {
namespace {

class SparseFilesTest : public OpsTest {};

TEST_F(SparseFilesTest, TakeInBackupAndReturnKeepTheHoles) {
  const std::string source = Shared("disk.img");
  MakeSparse(source);
  const blkcnt_t sourceBlocks = BlocksOf(source);
  ASSERT_LT(sourceBlocks * 512, kSparseSize / 100) << "no holes made here";

  ASSERT_EQ(list.TakeIn({source}), 0);
  ExpectSparseCopy(WorkCopy("disk.img"), sourceBlocks);

  ShiftModified(WorkCopy("disk.img"), std::chrono::hours(1));
  SelectRow("disk.img");
  ASSERT_EQ(dlg.ReturnFile(), CommandOutcome::kDone);
  ASSERT_EQ(SnapshotFolders().size(), 1u);
  ExpectSparseCopy(SnapshotFolders()[0] + "/disk.img", sourceBlocks);
  ExpectSparseCopy(source, sourceBlocks);
}

}  // namespace
}  // namespace ruduvive::testing
