#include "ops/drop_list_ctrl.h"

#include <cstdlib>

namespace ruduvive {
namespace {

// The store tells of a save it could not make in an error box (one it cannot even open
// ends the process), so a box during the save is how the caller learns of it.
class ErrorWatch : public MessagePort {
 public:
  explicit ErrorWatch(MessagePort& boxes) : boxes_(boxes) {}

  void ErrorBox(const std::string& text) override {
    errorShown = true;
    boxes_.ErrorBox(text);
  }
  bool ConfirmWarning(const std::string& text) override { return boxes_.ConfirmWarning(text); }
  bool ConfirmQuestion(const std::string& text) override { return boxes_.ConfirmQuestion(text); }
  void NoticeBox(const std::string& text) override { boxes_.NoticeBox(text); }
  void SelectionNotice() override { boxes_.SelectionNotice(); }
  [[noreturn]] void FatalExit(const std::string& text) override {
    boxes_.FatalExit(text);
    std::exit(-1);  // the port ends the process itself; this only tells the compiler
  }

  bool errorShown = false;

 private:
  MessagePort& boxes_;
};

}  // namespace

bool CDropListCtrl::SaveIncludeList() {
  ErrorWatch watch(boxes_);
  ruduvive::SaveIncludeList(rows_, watch);
  return !watch.errorShown;
}

}  // namespace ruduvive
