// Names that Windows reads as other names ("plan." as "plan", "con.txt" as the console)
// and folders written with '/': the commands act on the file named or on none, and say
// why they refuse.

#include "ops/ops_fixture.h"
#include "platform/file_system.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/shared_fragments.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

struct RewrittenName {
  const char* name;
  const char* fileName;
  const char* trimmedTwin;  // the file the plain name reaches instead, made beside it
  std::string_view reason;
};

void PrintTo(const RewrittenName& c, std::ostream* out) { *out << c.name; }

// The files are made and removed through the layer, which names them as they are.
class RewrittenNameTest : public OpsTest, public ::testing::WithParamInterface<RewrittenName> {
 protected:
  RewrittenNameTest() {
    const RewrittenName& c = GetParam();
    EXPECT_TRUE(platform::WriteFileInPlace(source, "source").ok());
    if (*c.trimmedTwin != '\0') WriteFile(Shared(c.trimmedTwin), "twin");
  }
  ~RewrittenNameTest() override {
    platform::RemoveFile(source);
    platform::RemoveFile(WorkCopy(GetParam().fileName));
  }
  const std::string source = Shared(GetParam().fileName);
};

TEST_P(RewrittenNameTest, TakeInRefusesWithTheReasonAndTouchesNoFile) {
  const RewrittenName& c = GetParam();

  EXPECT_EQ(list.TakeIn({source}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"error", texts::take_in::UnsafeName(c.fileName, c.reason)}}));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_FALSE(platform::ReadFileStatus(WorkCopy(c.fileName)));
  if (*c.trimmedTwin != '\0') {
    EXPECT_TRUE(platform::IsWritable(Shared(c.trimmedTwin)));
    EXPECT_EQ(ReadFile(Shared(c.trimmedTwin)), "twin");
    EXPECT_FALSE(Exists(WorkCopy(c.trimmedTwin)));
  }
  EXPECT_TRUE(SavedRows().empty());
}

// A row of such a name (a tampered include file) over a marked source: refused with the
// reason, never released as a row whose work copy is gone.
TEST_P(RewrittenNameTest, ReturnAndDiscardOfSuchARowRefuseAndKeepTheRow) {
  const RewrittenName& c = GetParam();
  ASSERT_TRUE(platform::SetReadOnly(source).ok());
  LoadRows({{c.fileName, ShareFolder(), "2024/01/02 03:04"}});
  SelectRow(c.fileName);
  boxes.QueueAnswers({true, true, true, true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);
  EXPECT_EQ(dlg.DiscardFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", texts::return_file::UnsafeRow(c.fileName, c.reason)},
                {"error", texts::discard_file::UnsafeRow(c.fileName, c.reason)}}));
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_FALSE(platform::IsWritable(source));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RewrittenNameTest,
    ::testing::Values(
        RewrittenName{"FinalDot", "plan.", "plan", texts::kNameEndsInDotOrSpace},
        RewrittenName{"FinalSpace", "memo ", "memo", texts::kNameEndsInDotOrSpace},
        RewrittenName{"DeviceWithExtension", "con.txt", "", texts::kDeviceName},
        RewrittenName{"Device", "NUL", "", texts::kDeviceName}),
    [](const auto& info) { return std::string(info.param.name); });

// The row keeps its folder as stored; the calls read '/' as the separator it is here.
TEST_F(OpsTest, AStoredFolderWithForwardSlashesReturns) {
  TakeInAndSelect("a.txt", "old");
  WriteFile(WorkCopy("a.txt"), "new");
  ShiftModified(WorkCopy("a.txt"), std::chrono::hours(1));
  IncludeEntry row = rows.Entry(0);
  for (char& c : row.sourceFolder) c = c == '\\' ? '/' : c;
  LoadRows({row});
  SelectRow("a.txt");

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kDone) << ::testing::PrintToString(boxes.boxes);

  EXPECT_EQ(ReadFile(Shared("a.txt")), "new");
  EXPECT_TRUE(platform::IsWritable(Shared("a.txt")));
  EXPECT_TRUE(SavedRows().empty());
}

}  // namespace
}  // namespace ruduvive::testing
