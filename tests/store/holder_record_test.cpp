/*
 * Checks the record a desk leaves beside a file it is working on, from the text of one line up to
 * its life on disk. The format tests turn records, times, owner files and folder URLs into text or
 * back, and expect no value from malformed input. The lock tests plant another program's lock file
 * beside a document and ask whether the document counts as in use. The last fixture goes through
 * the whole cycle in a temporary current directory: ThisDesk builds the record, WriteHolderRecord
 * stores it, ReadHold reads it back, and RemoveOwnHolderRecord deletes it only when it names this
 * desk.
 */
#include "store/holder_record.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/path_rules.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace ruduvive::testing {
namespace {

// The name of a document, the name of the file planted beside it, and whether that second file
// must count as a lock on the first.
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
  // The text is no complete record, so the rows that expect a lock show that the file's name is
  // enough, whatever it holds.
  WriteFile(temp.File(GetParam().lock), "user,host,time;");

  EXPECT_EQ(OtherLockFileBeside(file), GetParam().held);
  EXPECT_EQ(ReadFile(file), "content");
}

// The "~$" form may keep the whole name or lose one or two leading characters, hence two accepted
// locks for quarterly.xlsx. In the Japanese name each character takes three bytes in UTF-8, so
// cutting two bytes would split one. Short names are not cut: a.doc without its first two
// characters would be doc, yet "~$doc" must not lock it.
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

// The line as the office program writes it (measured: its own lock file, with a user
// name holding every character it escapes), read back field by field.
TEST(HolderRecordFormat, EscapesAndReadsBackAsTheOfficeProgramWritesIt) {
  // Bare commas part the fields and a bare semicolon ends the line, so both, and the backslash
  // itself, get a backslash in front: b;c\d is stored as b\;c\\d. The bytes of the umlaut pass
  // unchanged.
  const HolderRecord record{"Ä,b;c\\d Zed", "root", "vm", "02.01.2027 15:18",
                            "file:///tmp/holders-lo/profile"};
  const std::string measured = "\xc3\x84\\,b\\;c\\\\d Zed,root,vm,02.01.2027 15:18,"
                               "file:///tmp/holders-lo/profile;";
  EXPECT_EQ(FormatHolderRecord(record), measured);
  // Parses the measured text and not the formatter's result, so a mistake shared by writer and
  // reader cannot cancel itself out.
  std::optional<HolderRecord> read = ParseHolderRecord(measured);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, record.name);
  EXPECT_EQ(read->login, "root");
  EXPECT_EQ(read->since, "02.01.2027 15:18");
  EXPECT_EQ(read->url, record.url);
  // An empty first field, as the program writes for a user without a name.
  EXPECT_EQ(ParseHolderRecord(",root,vm,01.01.2027 22:19,file:///root/.config/libreoffice/4;")->login,
            "root");
}

TEST(HolderRecordFormat, AnythingButOneWholeLineIsNoRecord) {
  // In turn: nothing, no separators, five fields without the closing semicolon, four fields with
  // it, a line break inside, and a NUL inside. The last view needs its explicit length of 11, as
  // it would otherwise end at the NUL and merely repeat the missing semicolon.
  for (std::string_view bytes :
       {std::string_view(""), std::string_view("no separators at all"),
        std::string_view("a,b,c,d,e"), std::string_view("a,b,c,d;"),
        std::string_view("a,b\n,c,d,e;"), std::string_view("a,b,c,d,e\0;", 11)}) {
    EXPECT_FALSE(ParseHolderRecord(bytes)) << bytes;
  }
}

TEST(HolderRecordFormat, TimeTextRoundTripsAndRefusesNonsense) {
  // Seconds are dropped, not rounded: 09:03:59 is written as 09:03.
  EXPECT_EQ(RecordTimeText({2027, 1, 5, 9, 3, 59}), "05.01.2027 09:03");
  std::optional<platform::LocalTime> t = ParseRecordTime("05.01.2027 09:03");
  ASSERT_TRUE(t);
  // Packs the date into one number, 2027 * 10000 + 1 * 100 + 5, so that a swapped day and month
  // would show.
  EXPECT_EQ(t->year * 10000 + t->month * 100 + t->day, 20270105);
  for (const char* bad : {"", "2027-01-05 09:03", "05.13.2027 09:03", "05.01.2027 24:00",
                          "05.01.2027 09:03 and more"}) {
    EXPECT_FALSE(ParseRecordTime(bad)) << bad;
  }
}

// Hand-made owner files of the other suite: a length byte, the name in the local code
// page, and at 54 the length again and the name in UTF-16LE.
std::string OwnerFile(const std::string& ansi, const std::u16string& wide) {
  // The length counts UTF-16 units, not bytes of the local form: for 山田 it is 2 although the first
  // name takes four bytes.
  std::string bytes(1, static_cast<char>(wide.size()));
  bytes += ansi;
  // Pads up to the fixed offset of the second name; resize would also cut, so the first name must
  // stay within 53 bytes.
  bytes.resize(54, ' ');
  bytes += static_cast<char>(wide.size());
  bytes += '\0';
  for (char16_t c : wide) {
    // Low byte first, as UTF-16LE demands.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes + std::string(4, '\0');
}

TEST(OwnerFileFormat, ReadsWhatCanBeRead) {
  EXPECT_EQ(ParseOwnerFile(OwnerFile("taro", u"taro")), "taro");
  // The bytes of the short form cannot be read without knowing their code page, so the right
  // answer can only come from the wide name.
  EXPECT_EQ(ParseOwnerFile(OwnerFile("\x8e\x52\x93\x63", u"山田")), "山田");
  EXPECT_EQ(ParseOwnerFile(std::string("\x04taro")), "taro");      // the short form alone
  EXPECT_FALSE(ParseOwnerFile(std::string("\x04\x8e\x52\x93\x63")));  // a code page unknown here
  EXPECT_FALSE(ParseOwnerFile(std::string("\x30short")));            // longer than the file
  EXPECT_FALSE(ParseOwnerFile(""));
}

TEST(FolderUrl, PercentEncodesAndEndsWithASlash) {
#ifdef _WIN32
  EXPECT_EQ(FolderUrl("C:\\Users\\taro\\my desk"), "file:///C:/Users/taro/my%20desk/");
  // The server of a share becomes the URL's host, so two slashes follow file: and not three, and a
  // separator already at the end is not doubled.
  EXPECT_EQ(FolderUrl("\\\\server\\share\\desk\\"), "file://server/share/desk/");
#else
  EXPECT_EQ(FolderUrl("/home/taro/my desk"), "file:///home/taro/my%20desk/");
  // Encoding works on UTF-8 bytes, so this one character becomes three escapes.
  EXPECT_EQ(FolderUrl("/srv/机/"), "file:///srv/%E6%9C%BA/");
#endif
}

class HolderRecordFileTest : public ::testing::Test {
 protected:
  std::string File() { return temp_.File("plan.txt"); }
  std::string Record() { return HolderRecordPath(File()); }
  void SetUp() override { WriteFile(File(), "content"); }
  TempFolder temp_;
  // Declared after temp_ because it is built from its path; it is also destroyed first, before the
  // folder goes.
  CurrentDirectoryGuard cwd_{temp_.path()};
};

TEST_F(HolderRecordFileTest, OwnRecordIsWrittenOnceAndRemovedOnlyAsOwn) {
  const HolderRecord me = ThisDesk({2027, 1, 5, 9, 30, 0});
  ASSERT_TRUE(WriteHolderRecord(File(), me));
  // Even the desk that holds the file is refused, so a record is never silently renewed.
  EXPECT_FALSE(WriteHolderRecord(File(), me)) << "a second record over the first";
  const Hold hold = ReadHold(File());
  EXPECT_EQ(hold.kind, Hold::Kind::kDesk);
  EXPECT_TRUE(IsThisDesksRecord(hold));
  EXPECT_FALSE(OtherLockFileBeside(File()));
  ASSERT_TRUE(hold.sinceSeconds);
  EXPECT_TRUE(RemoveOwnHolderRecord(File()));
  EXPECT_FALSE(Exists(Record()));

  // Another working area of the same user on the same machine is another desk.
  HolderRecord elsewhere = me;
  // Name, login and machine stay the same; the URL alone makes this record somebody else's.
  elsewhere.url = FolderUrl(temp_.File("elsewhere"));
  WriteFile(Record(), FormatHolderRecord(elsewhere));
  EXPECT_FALSE(IsThisDesksRecord(ReadHold(File())));
  EXPECT_TRUE(OtherLockFileBeside(File()));
  RemoveOwnHolderRecord(File());
  EXPECT_TRUE(Exists(Record()));
}

}  // namespace
}  // namespace ruduvive::testing
