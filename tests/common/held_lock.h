// Another program's lock on a file: an open of its own holding a whole-file
// open-file-description lock, let go at Release (from any thread) or at the
// end of its scope.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace morv {

class HeldLock {
 public:
  HeldLock(const std::string& path, short type) : fd_(open(path.c_str(), O_RDWR)) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    EXPECT_EQ(fcntl(fd_, F_OFD_SETLK, &fl), 0) << path;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  void Release() {
    if (const int fd = fd_.exchange(-1); fd >= 0) close(fd);
  }

 private:
  std::atomic<int> fd_;
};

}  // namespace morv
