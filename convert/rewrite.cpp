#include "convert/rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/dos_files.h"
#include "common/run_error.h"

namespace morv {

OldList::OldList(std::string_view name) : path_(ResolveDosName(name)) {
  fd_ = open(path_.c_str(), O_RDWR);
  if (fd_ < 0) RunError(errno, "open", path_);
}

OldList::~OldList() { close(fd_); }

int64_t OldList::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) RunError(errno, "size of", path_);
  return st.st_size;
}

std::size_t OldList::ReadUpTo(void* data, std::size_t size, int64_t offset) const {
  int64_t got = ReadAt(fd_, data, size, offset);
  if (got < 0) RunError(errno, "read", path_);
  return static_cast<std::size_t>(got);
}

void OldList::Read(void* data, std::size_t size, int64_t offset) const {
  // A list that shrinks while it is read is a read error.
  if (ReadUpTo(data, size, offset) != size) RunError(EIO, "read", path_);
}

TempList::TempList() : path_(ResolveDosName(kTempName)) {
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd_ < 0) RunError(errno, "create", path_);
}

TempList::~TempList() {
  if (fd_ >= 0) close(fd_);
}

void TempList::Append(const void* data, std::size_t size) {
  if (!WriteAt(fd_, data, size, end_)) RunError(errno, "write", path_);
  end_ += static_cast<int64_t>(size);
}

void TempList::WriteByteAt(int64_t offset, uint8_t byte) {
  if (!WriteAt(fd_, &byte, 1, offset)) RunError(errno, "write", path_);
}

bool TempList::ReplaceList(std::string_view list) {
  // The new list keeps the old one's permissions.
  struct stat old;
  if (stat(ResolveDosName(list).c_str(), &old) == 0) fchmod(fd_, old.st_mode & 07777);
  if (fsync(fd_) != 0) RunError(errno, "sync", path_);
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) RunError(errno, "close", path_);
  return RenameFile(path_, list);
}

std::string TempListLocation() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(ResolveDosName(kTempName), ec);
  return ec ? std::string(kTempName) : p.string();
}

}  // namespace morv
