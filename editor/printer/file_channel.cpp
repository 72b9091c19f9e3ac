#include "editor/printer/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include "editor/printer/write_all.h"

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
  if (pending_.size() >= kHeldBytes) Flush();
  return bytes.size();
}

bool FileChannel::EndCommand() { return fd_ < 0 ? pending_.empty() : Flush(); }

bool FileChannel::Flush() {
  pending_.erase(0, WriteAll(fd_, pending_));
  if (!pending_.empty()) Close();
  return pending_.empty();
}

}  // namespace morv
