// Reading a catalog in the .po format, as translators' tools write it.

#include <gtest/gtest.h>

#include "ops/texts/po_file.h"

namespace ruduvive::texts {
namespace {

// Seven live entries go in and four come out: the header with its empty msgid, the one with a
// context and the plural one are left out, as is the obsolete "#~" entry.
TEST(PoFile, ReadsTheEntriesAsTheToolsWriteThem) {
  // The "po" delimiter is needed because the text itself contains )" and would end a plain raw
  // string there.
  const std::vector<PoEntry> entries = ReadPoFile(R"po(# A translator's comment
msgid ""
msgstr ""
"Language: ja\n"

#. from the code
#: src/ops/texts/take_in_texts.h
msgid "\nFolders cannot be taken in."
msgstr "\nフォルダは入れられません。"

#, qt-format
msgid ""
"%1: taken in by %2\n"
"on \"%3\"\t(\\)"
msgstr ""
"%1: %2が\n"
"「%3」\t(\\)"

#, fuzzy
msgid "Close"
msgstr "閉じる"

msgctxt "menu"
msgid "Open"
msgstr "開く"

msgid "%1 file"
msgid_plural "%1 files"
msgstr[0] "%1 個"

msgid "Untranslated"
msgstr ""

#~ msgid "Gone"
#~ msgstr "古い"
)po");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].id, "\nFolders cannot be taken in.");
  EXPECT_EQ(entries[0].translation, "\nフォルダは入れられません。");
  EXPECT_FALSE(entries[0].fuzzy);
  // Quoted pieces are joined with nothing between them; the line feed comes from the \n escape
  // alone.
  EXPECT_EQ(entries[1].id, "%1: taken in by %2\non \"%3\"\t(\\)");
  EXPECT_EQ(entries[1].translation, "%1: %2が\n「%3」\t(\\)");
  EXPECT_EQ(entries[2].id, "Close");
  EXPECT_TRUE(entries[2].fuzzy);
  EXPECT_FALSE(entries[1].fuzzy) << "a flag belongs to the entry it stands above";
  EXPECT_EQ(entries[3].id, "Untranslated");
  EXPECT_EQ(entries[3].translation, "");
}

TEST(PoFile, ReadsWindowsLineEndsAndAFileWithoutTheLastLineFeed) {
  // The text stops right at a closing quote, so the last entry must be kept without a line end
  // after it.
  const std::vector<PoEntry> entries =
      ReadPoFile("msgid \"OK\"\r\nmsgstr \"了解\"\r\n\r\nmsgid \"Cancel\"\nmsgstr \"取消\"");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].translation, "了解");
  EXPECT_EQ(entries[1].id, "Cancel");
  EXPECT_EQ(entries[1].translation, "取消");
}

}  // namespace
}  // namespace ruduvive::texts
