// Links and odd files that a colleague plants in a shared folder in place of a file:
// no command writes through them or changes their target's mode.

#include <sys/stat.h>
#include <unistd.h>

#include "ops/ops_fixture.h"
#include "store/file_tool.h"
#include "support/fail_call.h"
#include "ops/texts/discard_file_texts.h"
#include "ops/texts/return_file_texts.h"
#include "ops/texts/take_in_texts.h"

namespace ruduvive::testing {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class PlantedLinksTest : public OpsTest {
 protected:
  // The desk user's private file, which a planted link points at.
  std::string MakePrivate() {
    std::string path = temp_.File("private.txt");
    WriteFile(path, "private");
    chmod(path.c_str(), 0400);
    return path;
  }
  // A taken-in file whose work copy was edited, then replaced at the share by `plant`.
  void TakeInEditedThenReplace(const std::string& name, const std::function<void()>& plant) {
    TakeInAndSelect(name, "old");
    WriteFile(WorkCopy(name), "new");
    ShiftModified(WorkCopy(name), std::chrono::hours(1));
    std::filesystem::remove(PathOf(Shared(name)));
    plant();
  }
  void ExpectTouchedNothing(const std::string& name, const std::string& privatePath) {
    EXPECT_EQ(ReadFile(privatePath), "private");
    EXPECT_EQ(ModeOf(privatePath), 0400u);
    EXPECT_EQ(ReadFile(WorkCopy(name)), "new");
    EXPECT_EQ(SavedRows().size(), 1u);
    EXPECT_TRUE(SnapshotFolders().empty());
  }
};

// Taken in under the link's name, the link's target would be written at the return.
TEST_F(PlantedLinksTest, TakeInRefusesALinkToAFile) {
  std::string target = MakeShared("target.txt", "t");
  ASSERT_EQ(symlink(target.c_str(), Shared("link.txt").c_str()), 0);

  EXPECT_EQ(list.TakeIn({Shared("link.txt")}), 1);

  EXPECT_EQ(boxes.boxes,
            (std::vector<RecordedBox>{
                {"error", texts::take_in::Refusal("link.txt", texts::take_in::kLink)}}));
  EXPECT_TRUE(platform::IsWritable(target));
  EXPECT_FALSE(Exists(WorkCopy("link.txt")));
}

// A link to the user's private file, a dangling link, a fifo: each is refused before any
// check looks through it; the private file keeps its content and its 0400.
TEST_F(PlantedLinksTest, ReturnAndDiscardRefuseASourceReplacedByALinkOrAFifo) {
  std::string privatePath = MakePrivate();
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> plants = {
      {"ToPrivateFile",
       [&](const std::string& p) { ASSERT_EQ(symlink(privatePath.c_str(), p.c_str()), 0); }},
      {"Dangling",
       [&](const std::string& p) { ASSERT_EQ(symlink(temp_.File("none").c_str(), p.c_str()), 0); }},
      {"Fifo", [&](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
  };
  int n = 0;
  for (const auto& [label, plant] : plants) {
    for (bool discard : {false, true}) {
      SCOPED_TRACE(label + (discard ? " discard" : " return"));
      const std::string name = "f" + std::to_string(n++) + ".txt";
      TakeInEditedThenReplace(name, [&] { plant(Shared(name)); });
      boxes.QueueAnswers({true, true, true});

      EXPECT_EQ(discard ? dlg.DiscardFile() : dlg.ReturnFile(), CommandOutcome::kRefused);

      std::string refusal = discard ? texts::discard_file::SourceNotPlainFile(name)
                                    : texts::return_file::SourceNotPlainFile(name);
      EXPECT_EQ(boxes.boxes.back(), (RecordedBox{"error", refusal}));
      EXPECT_EQ(ReadFile(privatePath), "private");
      EXPECT_EQ(ModeOf(privatePath), 0400u);
      EXPECT_EQ(ReadFile(WorkCopy(name)), "new");
      EXPECT_TRUE(SnapshotFolders().empty());
      boxes = ScriptedMessages();
      rows.Select(-1);
      list.LoadIncludeList();
    }
  }
  EXPECT_EQ(SavedRows().size(), 6u);
}

// The colleague plants the link while the user is still answering the return's question.
TEST_F(PlantedLinksTest, ReturnRefusesALinkPlantedDuringItsQuestion) {
  std::string privatePath = MakePrivate();
  TakeInAndSelect("q.txt", "old");
  WriteFile(WorkCopy("q.txt"), "new");
  ShiftModified(WorkCopy("q.txt"), -std::chrono::hours(1));  // older: the return asks
  boxes.onConfirm = [&](const std::string&) {
    std::filesystem::remove(PathOf(Shared("q.txt")));
    symlink(privatePath.c_str(), Shared("q.txt").c_str());
  };
  boxes.QueueAnswers({true, true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"error", texts::return_file::SourceNotPlainFile("q.txt")}));
  ExpectTouchedNothing("q.txt", privatePath);
}

// The source went after its probe and, while the user is asked whether to transfer
// anyway, a dangling link takes its name: the empty file that would prove the folder is
// never made at the link's target.
TEST_F(PlantedLinksTest, ReturnToAMissingSourceRefusesALinkPlantedDuringItsQuestion) {
  TakeInAndSelect("m.txt", "old");
  WriteFile(WorkCopy("m.txt"), "new");
  const std::string outside = temp_.File("made-outside.txt");
  OnCall gone("*", 1, Shared("m.txt") + kProbeName, platform::seam::When::kAfter, [&] {
    chmod(Shared("m.txt").c_str(), 0644);
    std::filesystem::remove(PathOf(Shared("m.txt")));
  });
  boxes.onConfirm = [&](const std::string&) {
    symlink(outside.c_str(), Shared("m.txt").c_str());
  };
  boxes.QueueAnswers({true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"error", texts::return_file::SourceNotPlainFile("m.txt")}));
  EXPECT_FALSE(Exists(outside));
  EXPECT_EQ(ReadFile(WorkCopy("m.txt")), "new");
  EXPECT_EQ(SavedRows().size(), 1u);
}

// A file with a second name would keep its old content under that name after a return,
// and stay read-only there: refused before anything is copied or marked.
TEST_F(PlantedLinksTest, TakeInRefusesAFileWithASecondName) {
  std::string source = MakeShared("twice.txt", "t");
  ASSERT_EQ(link(source.c_str(), Shared("other-name.txt").c_str()), 0);

  EXPECT_EQ(list.TakeIn({source}), 1);

  EXPECT_EQ(boxes.boxes, (std::vector<RecordedBox>{
                             {"error", texts::take_in::Refusal("twice.txt",
                                                                  texts::take_in::kOtherNames)}}));
  EXPECT_TRUE(platform::IsWritable(source));
  EXPECT_FALSE(Exists(WorkCopy("twice.txt")));
  EXPECT_TRUE(SavedRows().empty());
}

// A colleague gives the taken-in file a second name: the return is refused and changes
// nothing, the edited work copy stays with its row.
TEST_F(PlantedLinksTest, ReturnRefusesASourceThatGainedASecondName) {
  TakeInAndSelect("h.txt", "old");
  WriteFile(WorkCopy("h.txt"), "new");
  ShiftModified(WorkCopy("h.txt"), std::chrono::hours(1));
  ASSERT_EQ(link(Shared("h.txt").c_str(), Shared("h-alias.txt").c_str()), 0);
  boxes.QueueAnswers({true, true, true});

  EXPECT_EQ(dlg.ReturnFile(), CommandOutcome::kRefused);

  EXPECT_EQ(boxes.boxes.back(),
            (RecordedBox{"error", texts::return_file::SourceHasOtherNames("h.txt")}));
  EXPECT_EQ(ReadFile(Shared("h.txt")), "old");
  EXPECT_FALSE(platform::IsWritable(Shared("h.txt")));
  EXPECT_EQ(ReadFile(WorkCopy("h.txt")), "new");
  EXPECT_EQ(SavedRows().size(), 1u);
  EXPECT_TRUE(SnapshotFolders().empty());
}

// A folder reached through a link is stored as the folder it leads to, and ".." after
// the link climbs from there, as the system climbs: the row keeps meaning the same file
// once the link changes.
TEST_F(PlantedLinksTest, TakeInStoresTheFolderThatLinksLeadTo) {
  std::filesystem::create_directories(temp_.path() / "deep" / "inner");
  ASSERT_EQ(symlink(temp_.File("share").c_str(), temp_.File("via").c_str()), 0);
  ASSERT_EQ(symlink((temp_.path() / "deep" / "inner").c_str(), temp_.File("into").c_str()), 0);
  MakeShared("a.txt", "a");
  WriteFile(temp_.File("deep") + "/b.txt", "b");

  EXPECT_EQ(list.TakeIn({temp_.File("via") + "/a.txt", temp_.File("into") + "/../b.txt"}), 0);

  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Entry(0).sourceFolder, ShareFolder());
  EXPECT_EQ(rows.Entry(1).sourceFolder, temp_.File("deep") + "/");
}

}  // namespace
}  // namespace ruduvive::testing
