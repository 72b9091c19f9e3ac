// Waiting in tests for something another process does.
#pragma once
#include <chrono>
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

}  // namespace morv
