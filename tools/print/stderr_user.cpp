/*
 * Answers printer messages where nobody presses a key: Tell writes the message, waits and returns
 * the code for trying again or giving up. Ctrl-C only sets a flag; Tell and Busy turn it into
 * gave_up_ when they are next called, and it cuts a wait short.
 */
#include "tools/print/stderr_user.h"

#include <signal.h>
#include <time.h>

#include <cerrno>

namespace morv {
namespace {

constexpr int kEsc = 27;
constexpr int kTryAgain = 13;

volatile sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

// The message without the spaces that frame it in a message box.
std::string_view Bare(std::string_view message) {
  while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
  while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
  return message;
}

// Sleeps `ms`, or less when Ctrl-C comes.
void Wait(std::chrono::milliseconds ms) {
  // 1500 ms becomes 1 s and 500,000,000 ns.
  timespec left{static_cast<time_t>(ms.count() / 1000), static_cast<long>(ms.count() % 1000) * 1'000'000L};
  // nanosleep puts the remaining time back into `left`, so another signal does not start the wait
  // afresh.
  while (!g_interrupted && nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

int StderrUser::Tell(std::string_view message, Trouble trouble) {
  const std::string_view text = Bare(message);
  if (before_message_ && (trouble == Trouble::kTarget || text != said_)) before_message_();
  if (trouble == Trouble::kTarget) {
    err_ << "morvprint: " << text << "\n";
    gave_up_ = true;
    return kEsc;
  }
  // A repeated message is not written again at every try.
  if (text != said_) {
    err_ << "morvprint: " << text << " (trying again every " << retry_.count() / 1000.0
         << " s; Ctrl-C gives up)\n";
    err_.flush();
    said_ = text;
  }
  Wait(retry_);
  if (!g_interrupted) return kTryAgain;
  gave_up_ = true;
  return kEsc;
}

bool StderrUser::Busy() {
  if (!g_interrupted) return true;
  gave_up_ = true;
  return false;
}

void StderrUser::CatchInterrupt() {
  struct sigaction sa{};
  sa.sa_handler = OnInterrupt;
  // The handler serves once: a second Ctrl-C gets the default action and ends the program.
  sa.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

bool StderrUser::Interrupted() { return g_interrupted != 0; }
void StderrUser::SetInterrupted(bool interrupted) { g_interrupted = interrupted ? 1 : 0; }

}  // namespace morv
