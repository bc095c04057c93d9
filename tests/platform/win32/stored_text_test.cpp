// The stored files keep code page 932 with CR LF, so that a working area written by the
// earlier program reads unchanged.

#include <gtest/gtest.h>

#include <string>

#include "platform/stored_text.h"

namespace {

using platform::DecodeStoredText;
using platform::EncodeStoredText;
using platform::EncodeStoredTextLossy;

TEST(Win32StoredTextTest, LinesEndInCrLf) { EXPECT_STREQ("\r\n", platform::kStoredLineEnd); }

TEST(Win32StoredTextTest, JapaneseTextsSurviveTheRoundTrip) {
  // Half-width katakana, kanji, and trail bytes of 0x5C (as in 能), which a byte-wise
  // reading would take for a backslash.
  const char8_t* texts[] = {
      u8"ﾌｧｲﾙ名",
      u8"取り込み元ﾊﾟｽ",
      u8".\\KUV\\BACKUPフォルダが見つからないので作成しました。",
      u8"インクルードファイルが開きません。\n危険ですので強制終了します。",
      u8"バックアップフォルダが開けません。致命的な状況で、このまま続行不可能ですので強制終了します"
      u8"。",
      u8"インクルードしたファイルでターゲットフォルダのファイルを上書きする前に、",
      u8"リストは何も選択されてません。"};
  for (const char8_t* text : texts) {
    std::string utf8(reinterpret_cast<const char*>(text));
    std::optional<std::string> stored = EncodeStoredText(utf8);
    ASSERT_TRUE(stored.has_value()) << utf8;
    EXPECT_NE(utf8, *stored) << "not converted: " << utf8;
    EXPECT_EQ(utf8, DecodeStoredText(*stored));
  }
}

TEST(Win32StoredTextTest, WritesTheCodePageBytes) {
  EXPECT_EQ("\xCC\xA7\xB2\xD9\x96\xBC",
            EncodeStoredText(reinterpret_cast<const char*>(u8"ﾌｧｲﾙ名")));
  EXPECT_EQ("plan.xls", EncodeStoredText("plan.xls"));
  EXPECT_EQ("", EncodeStoredText(""));
}

struct Unrepresentable {
  const char* name;
  const char* utf8;
  const char* lossy;
};

void PrintTo(const Unrepresentable& row, std::ostream* out) { *out << row.name; }

class Win32UnrepresentableTextTest : public ::testing::TestWithParam<Unrepresentable> {};

// Each would be written as a look-alike by a best-fit conversion: the yen sign as a
// backslash, which would turn a name into a path.
TEST_P(Win32UnrepresentableTextTest, IsRefusedAndWrittenAsQuestionMarksWhenLossy) {
  const Unrepresentable& text = GetParam();
  EXPECT_EQ(std::nullopt, EncodeStoredText(text.utf8));
  EXPECT_EQ(text.lossy, EncodeStoredTextLossy(text.utf8));
}

INSTANTIATE_TEST_SUITE_P(Characters, Win32UnrepresentableTextTest,
                         ::testing::Values(Unrepresentable{"AccentedE", "caf\xC3\xA9.txt",
                                                           "caf?.txt"},
                                           Unrepresentable{"YenSign",
                                                           "a\xC2\xA5"
                                                           "b",
                                                           "a?b"},
                                           Unrepresentable{"Hangul", "\xED\x95\x9C.doc", "?.doc"},
                                           Unrepresentable{"Emoji", "x\xF0\x9F\x98\x80y", "x?y"},
                                           Unrepresentable{"InvalidUtf8",
                                                           "a\xFF"
                                                           "b",
                                                           "a?b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Win32StoredTextTest, LossyKeepsWhatTheCodePageHolds) {
  std::string mixed = reinterpret_cast<const char*>(u8"ﾌｧｲﾙ名");
  mixed += "\xC3\xA9";
  EXPECT_EQ("\xCC\xA7\xB2\xD9\x96\xBC?", EncodeStoredTextLossy(mixed));
}

}  // namespace
