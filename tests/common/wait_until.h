// Waiting in tests for something another process or thread does, bounded.
#pragma once
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace morv {

// Checks `check` every `step_ms` until it holds or `timeout_ms` have passed;
// whether it held.
template <typename Check>
bool WaitUntil(Check check, int timeout_ms = 5000, int step_ms = 20) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (check()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
  }
}

// The system call a process or thread sleeps in ("/proc/PID" or
// "/proc/self/task/TID"); -1 while it runs, or once it is gone.
inline long SleepingCall(const std::string& proc) {
  std::ifstream in(proc + "/syscall");
  long call = -1;
  return in >> call ? call : -1;
}

// Calls that wait for input on a descriptor (or for a time, as a poll with
// no descriptors does).
inline bool WaitsForInput(long call) {
  static const long kInput[] = {SYS_read, SYS_ppoll, SYS_pselect6, SYS_epoll_pwait,
#ifdef SYS_poll
                                SYS_poll, SYS_select, SYS_epoll_wait,
#endif
  };
  return std::find(std::begin(kInput), std::end(kInput), call) != std::end(kInput);
}

}  // namespace morv
