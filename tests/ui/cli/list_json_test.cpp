// JSON strings for `list --json`: whatever a file name holds, the output stays JSON.

#include "ui/cli/list_json.h"

#include <gtest/gtest.h>

#include <string>

namespace ruduvive::testing {
namespace {

struct JsonCase {
  std::string text;
  std::string json;
};

// Compares the whole literal, its surrounding quotes included.
class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonMustAndKeepsUtf8) {
  EXPECT_EQ(cli::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Names, JsonStringTest,
    ::testing::Values(JsonCase{"plan.txt", "\"plan.txt\""},
                      JsonCase{"計画 \"案\"\\1.txt", "\"計画 \\\"案\\\"\\\\1.txt\""},
                      JsonCase{"tab\tline\nend\x7f", "\"tab\\u0009line\\u000aend\\u007f\""},
                      JsonCase{"\xff"
                               "a\xe3\x81"
                               "b",
                               "\"\\ufffda\\ufffd\\ufffdb\""},
                      JsonCase{"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
                      JsonCase{"\xc0\xaf", "\"\\ufffd\\ufffd\""},             // overlong "/"
                      JsonCase{"\xf0\x9f\x93\x84", "\"\xf0\x9f\x93\x84\""}));

}  // namespace
}  // namespace ruduvive::testing
