// Items that are neither files nor folders: copying a fifo or a device would never end.

#include <sys/stat.h>

#include "ops/ops_fixture.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

class SpecialFilesTest : public OpsTest {};

TEST_F(SpecialFilesTest, FifoAndDeviceAreRefusedAsSystemFiles) {
  ASSERT_EQ(mkfifo(Shared("pipe").c_str(), 0666), 0);

  EXPECT_EQ(list.TakeIn({Shared("pipe"), "/dev/zero"}), 2);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{{"error", "pipe" + std::string(texts::take_in::kSystem)},
                                      {"error", "zero" + std::string(texts::take_in::kSystem)}}));
  EXPECT_FALSE(Exists(WorkCopy("pipe")));
  EXPECT_FALSE(Exists(WorkCopy("zero")));
}

}  // namespace
}  // namespace ruduvive::testing
