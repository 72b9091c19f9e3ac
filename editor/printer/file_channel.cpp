/*
 * Appends print bytes to a file by way of held_, and closes the descriptor when held_ reports a
 * failure.
 */
#include "editor/printer/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

namespace morv {

FileChannel::~FileChannel() {
  // Flushing comes before Close, because held bytes need the open descriptor.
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
  if (!held_.Add(fd_, bytes)) Close();
  return bytes.size();
}

bool FileChannel::EndCommand() {
  if (fd_ < 0) return held_.empty();
  if (held_.Flush(fd_)) return true;
  Close();
  return false;
}

}  // namespace morv
