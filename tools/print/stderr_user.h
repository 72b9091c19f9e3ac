// morvprint's side of the printer: its messages on standard error. A printer
// message (paper out, off line) is said once and tried again every few
// seconds until the printer is mended; a target that cannot take the pages
// is said and given up. Ctrl-C gives up whatever waits.
#pragma once
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "common/printer/printer_user.h"

namespace morv {

class StderrUser : public PrinterUser {
 public:
  explicit StderrUser(std::ostream& err, std::chrono::milliseconds retry = std::chrono::seconds(3))
      : err_(err), retry_(retry) {}
  int Tell(std::string_view message, Trouble trouble) override;
  bool Busy() override;

  // Ctrl-C (SIGINT) from now on gives up; a second one ends the program.
  static void CatchInterrupt();
  static bool Interrupted();
  // For tests: as if Ctrl-C had been pressed, or not.
  static void SetInterrupted(bool interrupted);

  // The user gave up something (Ctrl-C, or a target that cannot take the pages).
  bool gave_up() const { return gave_up_; }
  // A label went out: a message that comes again is said again.
  void LabelDone() { said_.clear(); }
  // Called before a message is written (a progress line is ended first).
  void BeforeMessage(std::function<void()> f) { before_message_ = std::move(f); }

 private:
  std::ostream& err_;
  std::chrono::milliseconds retry_;
  std::string said_;
  std::function<void()> before_message_;
  bool gave_up_ = false;
};

}  // namespace morv
