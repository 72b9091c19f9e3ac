#include "common/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_ops.h"

namespace morv {

std::string TooLargeText(const std::string& name, std::size_t limit) {
  return name + " is larger than " + std::to_string(limit >> 20) +
         " MB, more than any address list, printer file or picture holds: it is not read";
}

BoundedInput::BoundedInput(const std::string& path, std::size_t limit)
    : path_(path), limit_(limit), fd_(Ops().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0)) {
  if (fd_ < 0) {
    Fail("cannot open " + path + ": " + std::strerror(errno));
    return;
  }
  // A regular file says its size: one too large is refused before a byte is read.
  struct stat st{};
  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    if (static_cast<uint64_t>(st.st_size) > limit_) Fail(TooLargeText(path_, limit_));
    else size_hint_ = static_cast<std::size_t>(st.st_size);
  }
}

BoundedInput::~BoundedInput() {
  if (fd_ >= 0) close(fd_);
}

void BoundedInput::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::size_t BoundedInput::Read(char* data, std::size_t size) {
  if (fd_ < 0 || size == 0) return 0;
  // One byte past the limit is asked for, so that a file of the limit's
  // size exactly is read whole, and one larger is refused at that byte.
  const std::size_t room = limit_ - read_ + 1;
  ssize_t n;
  while ((n = read(fd_, data, std::min(size, room))) < 0 && errno == EINTR) {
  }
  if (n < 0) {
    Fail("cannot read " + path_ + ": " + std::strerror(errno));
    return 0;
  }
  read_ += static_cast<std::size_t>(n);
  if (read_ > limit_) {
    Fail(TooLargeText(path_, limit_));
    return 0;
  }
  return static_cast<std::size_t>(n);
}

}  // namespace morv
