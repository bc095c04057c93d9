// Drops of smb:// locations while GVfs has the share mounted, run by gvfs_drop_test.py
// inside a session bus of its own. The environment names the locations:
//   RUDUVIVE_GVFS_FILE      smb:// URL of a file on the mounted share
//   RUDUVIVE_GVFS_CONTENT   what that file holds
//   RUDUVIVE_GVFS_ELSEWHERE an smb:// URL of a share that is not mounted, with a password
//   RUDUVIVE_CLI            the ruduvive-cli to take the dropped path in with

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ops/texts/dropped_location_texts.h"
#include "ui/qt/dropped_locations.h"
#include "ui/qt/include_list_view.h"

namespace ruduvive::qt::testing {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string Refusal(const std::string& url) {
  return texts::dropped_location::NoLocalPath(
      QUrl(QString::fromStdString(url)).toDisplayString().toStdString());
}

class GvfsDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Env("RUDUVIVE_GVFS_FILE").empty()) << "run through gvfs_drop_test.py";
  }
  QUrl mounted_{QString::fromStdString(Env("RUDUVIVE_GVFS_FILE"))};
  QUrl elsewhere_{QString::fromStdString(Env("RUDUVIVE_GVFS_ELSEWHERE"))};
};

TEST_F(GvfsDropTest, MountedLocationGivesGvfsLocalPathAndAnUnmountedOneARefusal) {
  QMimeData data;
  data.setUrls({elsewhere_, mounted_});

  DroppedLocations dropped = SortDroppedLocations(&data);

  ASSERT_EQ(dropped.paths.size(), 1u);
  fs::path path = dropped.paths.front();
  EXPECT_EQ(path.string().rfind(Env("XDG_RUNTIME_DIR") + "/gvfs/", 0), 0u) << path;
  EXPECT_EQ(path.filename(), "plan.txt");
  EXPECT_EQ(ReadAll(path), Env("RUDUVIVE_GVFS_CONTENT"));
  EXPECT_EQ(dropped.refusals, std::vector<std::string>{Refusal(Env("RUDUVIVE_GVFS_ELSEWHERE"))});
  ASSERT_EQ(dropped.refusals.size(), 1u);
  EXPECT_NE(dropped.refusals.front().find("/unmounted/plan.txt"), std::string::npos);
  EXPECT_EQ(dropped.refusals.front().find("not-shown"), std::string::npos) << "a password shown";
}

// The list takes the drop, names the refused location in an error box, and hands the
// local path on to be taken in.
TEST_F(GvfsDropTest, ListShowsTheRefusalAndTakesTheMountedFileInThroughItsPath) {
  IncludeListView view;
  view.resize(300, 200);
  view.show();
  std::vector<std::string> handed;
  QObject::connect(&view, &IncludeListView::filesDropped,
                   [&](const std::vector<std::string>& paths) { handed = paths; });
  std::vector<std::string> boxes;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back(box->text().toStdString());
      box->accept();
    }
  });
  answerer.start(10);

  auto* data = new QMimeData;
  data->setUrls({mounted_, elsewhere_});
  QWidget* target = view.viewport();
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(enter.isAccepted() && move.isAccepted() && drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  delete data;
  for (int i = 0; i < 500 && handed.empty(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  EXPECT_EQ(boxes, std::vector<std::string>{Refusal(Env("RUDUVIVE_GVFS_ELSEWHERE"))});
  ASSERT_EQ(handed.size(), 1u);

  // Taken in through GVfs's path: the copy is made from the share, but GVfs's mount does
  // not let the mode change, so the desk cannot mark the file and refuses it.
  fs::path work = fs::temp_directory_path() / ("ruduvive-gvfs-desk-" + std::to_string(getpid()));
  fs::create_directories(work);
  std::string command = "cd '" + work.string() + "' && '" + Env("RUDUVIVE_CLI") + "' take-in '" +
                        handed.front() + "' 2>err </dev/null";
  int status = std::system(command.c_str());
  std::string err = ReadAll(work / "err");
  EXPECT_EQ(WEXITSTATUS(status), 5) << err;
  EXPECT_NE(err.find("error\nplan.txt\nファイルの属性を変更できませんでした。"), std::string::npos)
      << err;
  EXPECT_EQ(ReadAll(work / "KUV" / "plan.txt"), Env("RUDUVIVE_GVFS_CONTENT"));
  fs::remove_all(work);
}

}  // namespace
}  // namespace ruduvive::qt::testing

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
