#include "editor/printer/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace morv {

FileChannel::~FileChannel() {
  EndCommand();
  Close();
}

bool FileChannel::Open() {
  if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void FileChannel::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::size_t FileChannel::Write(std::string_view bytes) {
  if (fd_ < 0) return 0;
  pending_.append(bytes);
  return bytes.size();
}

bool FileChannel::EndCommand() {
  std::size_t done = 0;
  while (fd_ >= 0 && done < pending_.size()) {
    ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (!(n < 0 && errno == EINTR)) {
      Close();
    }
  }
  pending_.erase(0, done);
  return pending_.empty();
}

}  // namespace morv
