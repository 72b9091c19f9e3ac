/*
 * Bytes gather in held_ and go to the file when a piece fills, a command ends or Status retries
 * after a fault. Opened comes before each such write, since it supplies the descriptor. Finish
 * flushes first, then Settle syncs and closes.
 */
#include "common/printer/file_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_ops.h"

namespace morv {

FileChannel::~FileChannel() {
  Finish();
  Close();
}

bool FileChannel::Open() {
  open_ = true;
  return true;
}

bool FileChannel::Opened() {
  if (open_ && fd_ < 0) fd_ = Ops().open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ >= 0) return true;
  fault_ = std::strerror(errno);
  // Clears open_ too, so another attempt needs Open first.
  Close();
  return false;
}

bool FileChannel::Flush() {
  if (held_.Flush(fd_)) {
    fault_.clear();
    return true;
  }
  fault_ = std::strerror(errno);
  return false;
}

bool FileChannel::Settle() {
  struct stat st;
  // A FIFO or a device has nothing to sync.
  const bool regular = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  const bool synced = !regular || Ops().fdatasync(fd_) == 0;
  // Saved before close can overwrite it: a failed sync's reason wins over a failed close's.
  int error = errno;
  const bool closed = Ops().close(fd_) == 0;
  if (synced && !closed) error = errno;
  // Reset even after a failed close, so Close cannot close the descriptor twice.
  fd_ = -1;
  if (synced && closed) return true;
  fault_ = std::strerror(error);
  unsettled_ = true;
  return false;
}

void FileChannel::Close() {
  if (fd_ >= 0) Ops().close(fd_);
  fd_ = -1;
  open_ = false;
}

uint8_t FileChannel::Status() {
  if (!Opened()) return kStatusOffLine;
  if (!fault_.empty() && !Flush()) return kStatusOffLine;
  fault_.clear();
  return kStatusReady;
}

std::size_t FileChannel::Write(std::string_view bytes) {
  if (!Opened()) return 0;
  if (!held_.Add(fd_, bytes)) fault_ = std::strerror(errno);
  // All count as taken even after a failed write: held_ keeps the unwritten rest for a retry.
  return bytes.size();
}

bool FileChannel::EndCommand() {
  if (held_.empty()) return true;
  return Opened() && Flush();
}

bool FileChannel::Finish() {
  // Bytes that may not be in the file stay a fault: writing them again
  // would put them there twice.
  if (unsettled_) return false;
  if (!EndCommand()) return false;
  return fd_ < 0 || Settle();
}

void FileChannel::Drop() {
  held_.Clear();
  fault_.clear();
}

}  // namespace morv
