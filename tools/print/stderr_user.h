// morvprint's side of the printer: its messages on standard error. A printer
// message (paper out, off line, a device that cannot be opened) is said
// once, naming the target, and tried again every few seconds until the
// printer is mended or the wait's limit has passed; a target that cannot
// take the pages is given up at once. Ctrl-C gives up whatever waits. What
// was given up, and why, is kept for the last message.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "common/printer/printer_user.h"

namespace morv {

// The message without the spaces that frame it in a message box.
std::string_view BareMessage(std::string_view message);

class StderrUser : public PrinterUser {
 public:
  // `target` as the messages name it; `wait`: how long the printer may stay
  // not ready before it is given up (none: for ever).
  StderrUser(std::ostream& err, std::string target, std::chrono::milliseconds retry,
             std::optional<std::chrono::seconds> wait)
      : err_(err), target_(std::move(target)), retry_(retry), wait_(wait) {}
  int Tell(std::string_view message, Trouble trouble) override;
  bool Busy() override;
  void Ready() override {
    waiting_ = timed_ = false;
    trouble_.clear();
  }

  // Ctrl-C (SIGINT) from now on gives up; a second one ends the program.
  static void CatchInterrupt();
  static bool Interrupted();
  // For tests: as if Ctrl-C had been pressed, or not.
  static void SetInterrupted(bool interrupted);

  // The user gave up something (Ctrl-C, the wait's limit, a target that
  // cannot take the pages); why() says what.
  bool gave_up() const { return !why_.empty(); }
  const std::string& why() const { return why_; }
  // Given up for `why` before anything was sent.
  void GiveUp(std::string why) { why_ = std::move(why); }
  // A label went out: a message that comes again is said again.
  void LabelDone() { said_.clear(); }
  // Called before a message is written (a progress line is ended first).
  void BeforeMessage(std::function<void()> f) { before_message_ = std::move(f); }

 private:
  // True when the printer has not been ready for longer than the wait's
  // limit (the time kept from the first look at a wait): then it is given up.
  bool WaitedTooLong();

  std::ostream& err_;
  std::string target_;
  std::chrono::milliseconds retry_;
  std::optional<std::chrono::seconds> wait_;
  // What was said last, what the printer reports in this wait, what was given up.
  std::string said_, trouble_, why_;
  std::function<void()> before_message_;
  // Not ready since a check at `since_` (`timed_`); a send without a ready
  // check between is waiting.
  bool waiting_ = false, timed_ = false;
  std::chrono::steady_clock::time_point since_{};
};

}  // namespace morv
