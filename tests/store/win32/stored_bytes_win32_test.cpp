// The include file and the backup log on disk, byte for byte: code page 932 with CR LF,
// as an existing working area was written. The name's characters have 0x5C (a
// backslash) as their second byte, which a byte-wise reader would take for a separator.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "store/backup_snapshot.h"
#include "store/include_file.h"
#include "store/store_test_support.h"
#include "store/work_area.h"

namespace fs = std::filesystem;

namespace ruduvive::testing {
namespace {

const IncludeEntry kEntry = {reinterpret_cast<const char*>(u8"ソフト表.doc"),
                             reinterpret_cast<const char*>(u8"C:\\共有\\営業\\"),
                             "2003/04/01 09:05"};
// ソフト表.doc
const std::string kStoredName = "\x83\\\x83t\x83g\x95\\.doc";
const std::string kStoredFile = kStoredName + "\r\n" + "C:\\\x8B\xA4\x97L\\\x89" "c\x8B\xC6\\" +
                                "\r\n" + "2003/04/01 09:05\r\n";

TEST_F(InFreshDirectory, TheIncludeFileIsWrittenInCodePage932WithCrLf) {
  EXPECT_TRUE(WriteIncludeFile(ListOf({kEntry})).saved());
  EXPECT_EQ(ReadFile("include.txt"), kStoredFile);
}

TEST_F(InFreshDirectory, AnIncludeFileInCodePage932ReadsUnchanged) {
  fs::create_directory("KUV");
  WriteFile("include.txt", kStoredFile);
  std::optional<ReadOutcome> read = ReadIncludeFile();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->entries, std::vector<IncludeEntry>{kEntry});
  EXPECT_EQ(work_area::WorkCopyPath(read->entries[0].fileName), ".\\KUV\\" + kEntry.fileName);
}

TEST_F(InFreshDirectory, TheBackupLogIsWrittenInCodePage932WithCrLf) {
  fs::create_directories(fs::path("KUV") / "BACKUP");
  std::string folder = BeginBackupSnapshotAt(1234567890, SnapshotKind::BeforeDiscard,
                                             kEntry.fileName,
                                             kEntry.sourceFolder + kEntry.fileName).folder;
  std::string log = ReadFile(folder + "BackupLog.txt");

  // Lines 2 to 5; line 1 holds the local time, which depends on the time zone.
  const std::string rest =
      "\r\n"
      "\x83t\x83@\x83" "C\x83\x8B\x96\xBC - " + kStoredName + "\r\n" +
      "\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\x83p\x83X\x96\xBC - C:\\\x8B\xA4\x97L\\\x89"
      "c\x8B\xC6\\" + kStoredName + "\r\n" +
      "\x83" "C\x83\x93\x83N\x83\x8B\x81[\x83h\x82\xB5\x82\xBD\x83t\x83@\x83" "C\x83\x8B\x82\xF0"
      "\x8D\xED\x8F\x9C\x82\xB7\x82\xE9\x91O\x82\xC9\r\n" +
      "\x83" "C\x83\x93\x83N\x83\x8B\x81[\x83h\x82\xF0\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v"
      "\x82\xB5\x82\xBD\r\n";
  ASSERT_GE(log.size(), rest.size());
  EXPECT_EQ(log.substr(log.size() - rest.size()), rest);
  // Line 1: バックアップ日時 - yyyy/mm/dd hh:mm:ss
  EXPECT_EQ(log.find("\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\x93\xFA\x8E\x9E - "), 0u);
  EXPECT_EQ(log.size() - rest.size(), 16u + 3u + 19u);
}

}  // namespace
}  // namespace ruduvive::testing
