// The catalogs built into the programs against the template of the code's texts: every
// text has its translation in every language, and no catalog holds a text the code no
// longer has. (template_test.sh holds the template to the code.)

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ops/texts/built_in_catalogs.h"
#include "ops/texts/po_file.h"
#include "ops/texts/selection_texts.h"
#include "ops/texts/take_in_texts.h"
#include "ops/texts/text.h"
#include "ops/texts/window_texts.h"
#include "ops/texts/work_area_texts.h"

namespace ruduvive::texts {
namespace {

std::set<std::string> TemplateIds() {
  std::ifstream in(RUDUVIVE_TEMPLATE, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  std::set<std::string> ids;
  for (const PoEntry& entry : ReadPoFile(content.str())) ids.insert(entry.id);
  return ids;
}

// The %1 ... %9 a text fills in, and where its line feeds stand at its ends: a
// translation must take the same arguments and keep the fragment's shape.
std::string Shape(const std::string& text) {
  std::multiset<char> places;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') places.insert(text[i + 1]);
  }
  std::string shape(places.begin(), places.end());
  shape += text.starts_with('\n') ? " starts with a line feed" : "";
  shape += text.ends_with('\n') ? " ends with a line feed" : "";
  return shape;
}

TEST(Catalogs, EveryLanguageTranslatesEveryTextOfTheCodeAndNoOther) {
  const std::set<std::string> ids = TemplateIds();
  ASSERT_GT(ids.size(), 200u) << RUDUVIVE_TEMPLATE;
  ASSERT_FALSE(BuiltInCatalogs().empty());
  for (const BuiltInCatalog& catalog : BuiltInCatalogs()) {
    std::set<std::string> translated;
    for (const PoEntry& entry : ReadPoFile(catalog.po)) {
      EXPECT_TRUE(ids.contains(entry.id)) << catalog.language << ": a text the code no longer has: "
                                          << entry.id;
      EXPECT_FALSE(entry.translation.empty()) << catalog.language << ": " << entry.id;
      EXPECT_FALSE(entry.fuzzy) << catalog.language << ": unchecked: " << entry.id;
      EXPECT_EQ(Shape(entry.translation), Shape(entry.id)) << catalog.language << ": " << entry.id;
      EXPECT_TRUE(translated.insert(entry.id).second) << catalog.language << ": twice: " << entry.id;
    }
    for (const std::string& id : ids) {
      EXPECT_TRUE(translated.contains(id)) << catalog.language << " lacks: " << id;
    }
  }
}

// The Japanese texts are the desk's own, byte for byte, the composed ones too.
TEST(Catalogs, JapaneseIsTheDesksOwnTexts) {
  UseLanguage({"ja_JP.UTF-8"});
  EXPECT_EQ(CurrentLanguage(), "ja");
  EXPECT_EQ(kNothingSelected, "リストは何も選択されてません。");
  EXPECT_EQ(kWindowCaption, "くぶridarver2.0");
  EXPECT_EQ(FolderCreatedNotice("./KUV"), "./KUVフォルダが見つからないので作成しました。");
  EXPECT_EQ(take_in::InUse("a.txt"),
            "a.txt\nＬＡＮ内の誰かがファイルを開いているか、"
            "\n共有フォルダの権限が、フルアクセスになっていないか、"
            "\n何らかの、共有違反であるため、取り込みを拒否します。");
  EXPECT_EQ(WithAccessKey(kReturnName), "元の場所に返す(&R)");
}

TEST(Catalogs, EnglishIsTheCodesOwnTexts) {
  UseLanguage({"en_GB.UTF-8"});
  EXPECT_EQ(CurrentLanguage(), "en");
  EXPECT_EQ(kNothingSelected, "Nothing is selected in the list.");
  EXPECT_EQ(FolderCreatedNotice("./KUV"), "The folder ./KUV was not found, so it has been created.");
  EXPECT_EQ(take_in::InUse("a.txt"),
            "a.txt\nSomeone on the network has the file open,"
            "\nthe shared folder does not give full access,"
            "\nor there is some other sharing violation, so it is not taken in.");
  // An access key is marked in the word that holds its letter.
  EXPECT_EQ(WithAccessKey(kReturnName), "&Return to Source");
  EXPECT_EQ(WithAccessKey(kSourceFolderName), "Open Source &Folder");
  EXPECT_EQ(OpenWithEntry(), "Open &With...");
}

TEST(Fill, PutsEachArgumentWhereTheLanguageWantsIt) {
  const struct {
    const char* pattern;
    const char* filled;
  } cases[] = {
      {"%1: taken in by %2", "a.txt: taken in by Taro"},
      {"%2が%1を取り込んでいます", "Taroがa.txtを取り込んでいます"},
      {"100% of %1, %3", "100% of a.txt, "},  // a missing argument is empty
      {"%1%1", "a.txta.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fill(c.pattern, {"a.txt", "Taro"}), c.filled) << c.pattern;
  // What an argument holds is never read as a pattern.
  EXPECT_EQ(Fill("%1 and %2", {"%2", "b"}), "%2 and b");
}

}  // namespace
}  // namespace ruduvive::texts
