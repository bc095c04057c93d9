#pragma once
// The message port of the benchmarks: a run that works shows no box; an error is printed,
// and a fatal stop ends the run.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ops/ports.h"

namespace bench {

class PrintingMessages : public ruduvive::MessagePort {
 public:
  void ErrorBox(const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
  bool ConfirmWarning(const std::string&) override { return false; }
  bool ConfirmQuestion(const std::string&) override { return false; }
  void NoticeBox(const std::string&) override {}
  void SelectionNotice() override {}
  [[noreturn]] void FatalExit(const std::string& text) override {
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::exit(-1);
  }
};

}  // namespace bench
