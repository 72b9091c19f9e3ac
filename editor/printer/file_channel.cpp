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
  // Picture columns come one byte at a time.
  if (bytes.size() == 1)
    pending_.push_back(bytes[0]);
  else
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  return bytes.size();
}

bool FileChannel::EndCommand() {
  if (fd_ < 0) return pending_.empty();
  std::size_t done = WriteAll(fd_, std::string_view(pending_.data(), pending_.size()));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  if (!pending_.empty()) Close();
  return pending_.empty();
}

}  // namespace morv
