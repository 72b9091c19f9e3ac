#include "common/list/list_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/run_error.h"

namespace morv {

// A directory that cannot be read stops here with that reason, not later as
// a file not found.
BufferedReader::BufferedReader(std::string_view name, int flags) : path_(LookUpOrStop(name).path) {
  fd_ = Ops().open(path_.c_str(), flags | O_CLOEXEC, 0);
  if (fd_ < 0) RunError(errno, "open", path_);
  struct stat st;
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd_);
    RunError(EISDIR, "open", path_);
  }
}

// Nothing was written through it: there is nothing a failing close could lose.
BufferedReader::~BufferedReader() { close(fd_); }

std::size_t BufferedReader::ReadUpTo(void* data, std::size_t size, int64_t offset) {
  auto window_end = [this] { return window_at_ + static_cast<int64_t>(window_.size()); };
  if (offset < window_at_ || offset + static_cast<int64_t>(size) > window_end()) {
    // No larger than what the file holds from here: a small list, or a read
    // past the end, is not a mebibyte of zeros filled in and thrown away.
    const int64_t left = std::max<int64_t>(Size() - offset, 0);
    window_.resize(std::max(size, static_cast<std::size_t>(std::min<int64_t>(kReadWindow, left))));
    int64_t got = ReadAt(fd_, window_.data(), window_.size(), offset);
    if (got < 0) RunError(errno, "read", path_);
    window_.resize(static_cast<std::size_t>(got));
    window_at_ = offset;
  }
  std::size_t n = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(size), window_end() - offset));
  std::memcpy(data, window_.data() + (offset - window_at_), n);
  return n;
}

void BufferedReader::Read(void* data, std::size_t size, int64_t offset) {
  // A list that shrinks while it is read is a read error.
  if (ReadUpTo(data, size, offset) != size) RunError(EIO, "read", path_);
}

int64_t BufferedReader::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) RunError(errno, "size of", path_);
  return st.st_size;
}

bool BufferedWriter::Append(const void* data, std::size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    std::size_t n = std::min(size, kWriteChunk - pending_.size());
    pending_.insert(pending_.end(), p, p + n);
    p += n;
    size -= n;
    if (pending_.size() == kWriteChunk && !Flush()) return false;
  }
  return true;
}

bool BufferedWriter::Flush() {
  if (pending_.empty()) return true;
  if (!WriteAt(fd_, pending_.data(), pending_.size(), offset_)) return false;
  offset_ += static_cast<int64_t>(pending_.size());
  pending_.clear();
  return true;
}

int CreateWhole(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temp;
  int fd = -1;
  for (int i = 0; fd < 0; ++i) {
    temp = path + "." + std::to_string(getpid()) + (i ? "-" + std::to_string(i) : "");
    fd = Ops().open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || i == 99)) RunError(errno, "create", temp);
  }
  auto fail = [&](std::string_view operation, const std::string& file) {
    int error = errno;
    close(fd);
    Ops().unlink(temp.c_str());
    RunError(error, operation, file);
  };
  BufferedWriter writer(fd);
  if (!writer.Append(bytes.data(), bytes.size()) || !writer.Flush()) fail("write", path);
  if (Ops().fsync(fd) != 0) fail("sync", path);
  if (Ops().rename_noreplace(temp.c_str(), path.c_str()) != 0) {
    // EEXIST: a file came under the name meanwhile, and it stays.
    if (errno != EINVAL) fail("rename", temp + " to " + path);
    // This file system cannot rename without replacing: a second name
    // (which a file already there refuses), then the first one goes.
    if (Ops().link(temp.c_str(), path.c_str()) != 0) fail("link", temp + " to " + path);
    Ops().unlink(temp.c_str());
  }
  return fd;
}

RewriteFile::RewriteFile(std::string_view name, Start start)
    : path_(start == kEmpty ? ResolveDosName(name) : LookUpOrStop(name).path), fd_(-1), writer_(-1) {
  fd_ = Ops().open(path_.c_str(), (start == kEmpty ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY) | O_CLOEXEC, 0666);
  if (fd_ < 0) RunError(errno, start == kEmpty ? "create" : "open", path_);
  writer_ = BufferedWriter(fd_);
}

// Open here only after a stop: the file is left as it is.
RewriteFile::~RewriteFile() {
  if (fd_ >= 0) close(fd_);
}

void RewriteFile::Append(const void* data, std::size_t size) {
  if (!writer_.Append(data, size)) RunError(errno, "write", path_);
}

void RewriteFile::Close() {
  if (!writer_.Flush()) RunError(errno, "write", path_);
  int fd = fd_;
  fd_ = -1;
  if (Ops().close(fd) != 0) RunError(errno, "close", path_);
}

void RewriteFile::CloseSynced() {
  if (!writer_.Flush()) RunError(errno, "write", path_);
  if (Ops().fsync(fd_) != 0) RunError(errno, "sync", path_);
  Close();
  synced_ = true;
}

int RewriteFile::ReplaceList(std::string_view list) {
  if (!synced_) CloseSynced();
  DosName target = LookUpDosName(list);
  if (target.presence == Presence::kUnknown) return target.error;
  // The new list keeps the old one's permissions, writable by its owner.
  struct stat old;
  if (Ops().stat(target.path.c_str(), &old) == 0) chmod(path_.c_str(), (old.st_mode & 07777) | S_IWUSR);
  if (Ops().rename(path_.c_str(), target.path.c_str()) != 0) return errno;
  return 0;
}

}  // namespace morv
