// A copy made slow on purpose (every chunk waits) while the desk window runs: the clock
// goes on and paints, the progress window shows, input aimed at the desk meanwhile is
// dropped, a take-in can be stopped and the write over a source cannot.

#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ops/texts/progress_texts.h"
#include "support/fail_call.h"
#include "ui/qt/copy_watch.h"
#include "ui/qt/progress_window.h"
#include "ui/qt/qt_text.h"
#include "window_fixture.h"

namespace ruduvive::qt::testing {
namespace {

using ruduvive::testing::Calls;
using ruduvive::testing::FailCall;
using ruduvive::testing::OnCall;
using ruduvive::testing::ReadFile;
using ruduvive::testing::WriteFile;

constexpr std::size_t kBigFile = std::size_t(8) << 20;  // eight chunks of the buffered copy

bool IsWritable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

ProgressWindow* ShownProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<ProgressWindow*>(widget); window && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

class LongCopy : public WindowTest {
 protected:
  // From the third chunk read from a source whose path holds `on`, every read waits
  // until the UI thread has seen what the test looks for (`seen`, set there): the copy
  // lasts as long as the test needs, however fast the machine. The copies go through the
  // buffer, as they do from a share (another file system): no reflink, no kernel copy.
  void MakeCopiesSlow(const std::string& on) {
    noReflink_ = std::make_unique<FailCall>(Calls().reflink, 0, EOPNOTSUPP);
    noKernelCopy_ = std::make_unique<FailCall>(Calls().copyData, 0, EXDEV);
    slow_ = std::make_unique<OnCall>("read", 0, on, platform::seam::When::kBefore, [this] {
      if (++reads_ < 3) return;
      // Only there so that a broken test cannot hang the run.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!seen_.load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  // Called on the UI thread once the test has seen what it looks for during the copy.
  void LetTheCopyGoOn() { seen_.store(true); }

  // Runs `look` on the UI thread every few milliseconds while the progress window shows.
  void WhileProgressShows(std::function<void(ProgressWindow&)> look) {
    sampler_.setInterval(20);
    QObject::connect(&sampler_, &QTimer::timeout, [look] {
      if (ProgressWindow* window = ShownProgressWindow()) look(*window);
    });
    sampler_.start();
    // The answerer sees the progress window as a modal dialog: it is left to run.
    boxes_.onDialog = [](QDialog*) {};
  }

  void TakeIn(const std::string& path) {
    ASSERT_TRUE(DropOnList({QUrl::fromLocalFile(QString::fromStdString(path))}));
    ASSERT_TRUE(WaitUntil([&] { return ran_ && !window().copies().Copying(); }));
    Settle();
  }

  void SetUp() override {
    OpenWindow();
    QObject::connect(&window().copies(), &CopyWatch::copyStarted, [this] { ran_ = true; });
  }

  std::unique_ptr<FailCall> noReflink_;
  std::unique_ptr<FailCall> noKernelCopy_;
  std::unique_ptr<OnCall> slow_;
  QTimer sampler_;
  bool ran_ = false;
  std::atomic<int> reads_{0};
  std::atomic<bool> seen_{false};
};

TEST_F(LongCopy, TheClockTicksAndPaintsAndTheProgressWindowShowsDuringATakeIn) {
  const std::string big = ShareFile("big.bin", std::string(kBigFile, 'b'));
  MakeCopiesSlow("big.bin");
  int ticks = 0;
  int paints = 0;
  auto* clockTimer = window().findChild<QTimer*>(QStringLiteral("clockTimer"));
  QObject::connect(clockTimer, &QTimer::timeout, [&] { ticks += window().copies().Copying(); });
  auto* clock = window().findChild<QLineEdit*>(QStringLiteral("clock"));
  struct PaintCounter : QObject {
    std::function<void()> painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted();
      return false;
    }
  } counter;
  counter.painted = [&] { paints += window().copies().Copying(); };
  clock->installEventFilter(&counter);
  QString heading;
  int largestBar = -1;
  WhileProgressShows([&](ProgressWindow& progress) {
    heading = progress.findChild<QLabel*>(QStringLiteral("progressHeading"))->text();
    largestBar = std::max(largestBar, progress.findChild<QProgressBar*>()->value());
    if (ticks >= 1 && paints >= 1 && largestBar > 0) LetTheCopyGoOn();
  });

  TakeIn(big);

  EXPECT_GE(ticks, 1);
  EXPECT_GE(paints, 1);
  EXPECT_EQ(heading, ToQString(std::string(texts::progress::kTakingIn) + "big.bin"));
  EXPECT_GT(largestBar, 0);
  EXPECT_EQ(window().rows().Count(), 1);
  EXPECT_EQ(ShownProgressWindow(), nullptr);
}

TEST_F(LongCopy, InputAimedAtTheDeskDuringACopyIsDroppedNotDeliveredAfterIt) {
  const std::string big = ShareFile("big.bin", std::string(kBigFile, 'b'));
  MakeCopiesSlow("big.bin");
  QPushButton* discard = Button("discardButton");
  QObject::connect(&window().copies(), &CopyWatch::copyStarted, [&] {
    QTimer::singleShot(50, [&] {
      // Esc, a click on discard (which would ask about the selection), and a close.
      QCoreApplication::postEvent(&window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
      QCoreApplication::postEvent(&window(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
      const QPointF centre = QPointF(discard->rect().center());
      QCoreApplication::postEvent(discard, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                            discard->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, {}));
      QCoreApplication::postEvent(discard, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            discard->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::NoButton, {}));
      QCoreApplication::postEvent(&window(), new QCloseEvent);
      // Posted after them, so run once they have been delivered.
      QMetaObject::invokeMethod(&window(), [this] { LetTheCopyGoOn(); }, Qt::QueuedConnection);
    });
  });
  WhileProgressShows([](ProgressWindow&) {});

  TakeIn(big);
  Settle();

  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().result(), 0);
  EXPECT_TRUE(boxes_.seen.empty()) << boxes_.seen.front().text.toStdString();
  EXPECT_EQ(window().rows().Count(), 1);
}

TEST_F(LongCopy, AStoppedTakeInLeavesNoWorkCopyAndAWritableSource) {
  const std::string big = ShareFile("big.bin", std::string(kBigFile, 'b'));
  MakeCopiesSlow("big.bin");
  WhileProgressShows([this](ProgressWindow& progress) {
    progress.findChild<QPushButton*>(QStringLiteral("progressCancel"))->click();
    LetTheCopyGoOn();
  });
  boxes_.Queue({QMessageBox::Ok});

  TakeIn(big);
  ASSERT_TRUE(WaitUntil([&] { return boxes_.Pending() == 0; }));

  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "KUV" / "big.bin"));
  EXPECT_TRUE(IsWritable(big));
  EXPECT_EQ(window().rows().Count(), 0);
  ASSERT_EQ(boxes_.seen.size(), 1u);
  EXPECT_EQ(boxes_.seen[0].text, ToQString(texts::progress::TakeInCancelled({"big.bin"})));
  EXPECT_EQ(boxes_.seen[0].owner, &window());
}

TEST_F(LongCopy, AReturnCannotBeStoppedOnceItWritesOverTheSource) {
  const std::string source = ShareFile("plan.txt", "old");
  TakeIn(source);
  const std::string work = (folder_.path() / "KUV" / "plan.txt").string();
  WriteFile(work, std::string(kBigFile, 'n'));
  std::filesystem::last_write_time(work,
                                   std::filesystem::last_write_time(work) + std::chrono::hours(1));
  window().rows().Select(0);
  MakeCopiesSlow("KUV/plan.txt");  // the upload reads the work copy; the backup the source
  bool cancelEnabled = true;
  QString note;
  WhileProgressShows([&](ProgressWindow& progress) {
    cancelEnabled = progress.findChild<QPushButton*>(QStringLiteral("progressCancel"))->isEnabled();
    note = progress.findChild<QLabel*>(QStringLiteral("progressNote"))->text();
    progress.reject();  // Esc in the progress window
    LetTheCopyGoOn();
  });

  Button("returnButton")->click();
  ASSERT_TRUE(WaitUntil([&] { return window().rows().Count() == 0; }));

  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(note, ToQString(texts::progress::kCannotCancel));
  EXPECT_EQ(ReadFile(source).size(), kBigFile);
  EXPECT_FALSE(std::filesystem::exists(work));
}

}  // namespace
}  // namespace ruduvive::qt::testing
