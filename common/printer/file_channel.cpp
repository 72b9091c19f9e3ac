#include "common/printer/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

namespace morv {

FileChannel::~FileChannel() {
  EndCommand();
  Close();
}

bool FileChannel::Open() {
  open_ = true;
  return true;
}

bool FileChannel::Opened() {
  if (open_ && fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) Close();
  return fd_ >= 0;
}

void FileChannel::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  open_ = false;
}

uint8_t FileChannel::Status() { return Opened() ? kStatusReady : kStatusOffLine; }

std::size_t FileChannel::Write(std::string_view bytes) {
  if (!Opened()) return 0;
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
