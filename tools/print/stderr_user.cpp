/*
 * Decides whether a printer that is not ready is tried again or given up, and tells the user why.
 * Tell writes a message and sleeps before the next try, Busy answers polls without sleeping, and
 * both measure against one clock that runs until Ready stops it. The signal handler only sets a
 * flag, which they look at themselves.
 */
#include "tools/print/stderr_user.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace morv {
namespace {

constexpr int kEsc = 27;
constexpr int kTryAgain = 13;

volatile sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

// Sleeps `ms`, or less when Ctrl-C comes.
void Wait(std::chrono::milliseconds ms) {
  timespec left{static_cast<time_t>(ms.count() / 1000), static_cast<long>(ms.count() % 1000) * 1'000'000L};
  // Another signal also ends the sleep early; nanosleep then leaves the rest in `left`, and the
  // loop sleeps on for that.
  while (!g_interrupted && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

constexpr std::string_view kCtrlC = "given up (Ctrl-C)";

}  // namespace

std::string_view BareMessage(std::string_view message) {
  while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
  while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
  return message;
}

// The first call of a wait starts the clock, so it gives false unless the limit is 0 s.
bool StderrUser::WaitedTooLong() {
  const auto now = std::chrono::steady_clock::now();
  if (!timed_) {
    since_ = now;
    timed_ = true;
  }
  if (!wait_ || now - since_ < *wait_) return false;
  why_ = target_ + " not ready for " + std::to_string(wait_->count()) + " s (" + (trouble_.empty() ? "busy" : trouble_) + ")";
  return true;
}

int StderrUser::Tell(std::string_view message, Trouble trouble) {
  const std::string_view text = BareMessage(message);
  if (trouble == Trouble::kTarget) {
    why_ = text;
    return kEsc;
  }
  waiting_ = true;
  trouble_ = text;
  // Ready leaves `said_` alone, so the same trouble coming back within one label is not written
  // twice.
  if (text != said_) {
    if (before_message_) before_message_();
    // A device's message names it already.
    err_ << "morvprint: " << (trouble == Trouble::kPrinter ? target_ + ": " : "") << text << " (trying again every "
         << retry_.count() / 1000.0 << " s";
    if (wait_) err_ << " for up to " << wait_->count() << " s";
    err_ << "; Ctrl-C gives up)\n";
    err_.flush();
    said_ = text;
  }
  // Besides testing the limit, this sets `since_` on a wait's first message, which the subtraction
  // below relies on.
  if (WaitedTooLong()) return kEsc;
  const auto left = wait_ ? std::chrono::duration_cast<std::chrono::milliseconds>(*wait_ - (std::chrono::steady_clock::now() - since_))
                          : retry_;
  // The last sleep is cut to what remains: with a limit of 10 s, 8 s gone and a retry of 5 s, it
  // sleeps 2 s.
  Wait(std::clamp(left, std::chrono::milliseconds(0), retry_));
  if (g_interrupted) {
    why_ = kCtrlC;
    return kEsc;
  }
  return WaitedTooLong() ? kEsc : kTryAgain;
}

bool StderrUser::Busy() {
  if (g_interrupted) {
    why_ = kCtrlC;
    return false;
  }
  // The first look of a send costs no clock; one that finds the printer
  // still not ready starts the clock of the wait.
  if (!waiting_) {
    waiting_ = true;
    return true;
  }
  return !WaitedTooLong();
}

void StderrUser::CatchInterrupt() {
  struct sigaction sa{};
  sa.sa_handler = OnInterrupt;
  // The default action returns once the handler has been entered, which is how a second Ctrl-C
  // ends the program.
  sa.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

bool StderrUser::Interrupted() { return g_interrupted != 0; }
void StderrUser::SetInterrupted(bool interrupted) { g_interrupted = interrupted ? 1 : 0; }

}  // namespace morv
