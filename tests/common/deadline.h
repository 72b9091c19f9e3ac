// A bound on a test whose code waits in-process for what the test provides:
// a wait that never ends fails the test instead of hanging it.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace morv {

// Once the scope has lasted `timeout_ms`, `give_up` runs on a thread of its
// own to end the wait (lets go of what the code waits for), and the test
// fails.
class Deadline {
 public:
  Deadline(int timeout_ms, std::function<void()> give_up)
      : thread_([this, timeout_ms, give_up = std::move(give_up)] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (ended_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return over_; })) return;
          ADD_FAILURE() << "still waiting after " << timeout_ms << " ms: given up";
          give_up();
        }) {}
  ~Deadline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread thread_;
};

}  // namespace morv
