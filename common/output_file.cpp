#include "common/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "common/file_ops.h"
#include "common/regular_file.h"
#include "common/temp_files.h"

namespace morv {
namespace {

// "NAME.k3Xq9z": six letters and digits, after `name`.
std::string TempNameAfter(const std::string& name) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, 0) != sizeof bits) bits ^= static_cast<uint64_t>(getpid()) << 20 ^ bits * 31;
  std::string temp = name + ".";
  for (int i = 0; i < 6; ++i, bits /= sizeof kChars - 1) temp += kChars[bits % (sizeof kChars - 1)];
  return temp;
}

// Makes a new file after `name` and, with no signal between, a temporary
// file of this program; its path in `made`. -1 with errno when none can be.
int CreateTemp(const std::string& name, std::string& made) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string path = TempNameAfter(name);
    EndSignalsHeld held;
    const int fd = Ops().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      AddTempFile(path);
      made = path;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

bool OutputFile::Begin(const std::string& path, std::string& reason) {
  Abandon();
  int error = 0;
  target_ = LinkedFile(path, error);
  if (error) {
    reason = std::strerror(error);
    return false;
  }
  struct stat st;
  const bool there = Ops().stat(target_.c_str(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) {
    reason = "not a file (" + std::string(FileTypeName(st.st_mode)) + ")";
    return false;
  }
  fd_ = CreateTemp(target_, temp_);
  if (fd_ < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The new file keeps the permissions of the one it replaces, where the
  // file system keeps them.
  if (there) Ops().fchmod(fd_, st.st_mode & 07777);
  return true;
}

bool OutputFile::Commit(std::string& reason, bool sync_folder) {
  const bool written = Ops().fsync(fd_) == 0;
  int error = errno;
  const bool closed = Ops().close(fd_) == 0;
  if (written && !closed) error = errno;
  fd_ = -1;
  if (!written || !closed || Ops().rename(temp_.c_str(), target_.c_str()) != 0) {
    reason = std::strerror(written && closed ? errno : error);
    Abandon();
    return false;
  }
  DropTempFile(temp_);
  temp_.clear();
  if (sync_folder && Ops().sync_dir(Folder().c_str()) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

void OutputFile::Abandon() {
  if (fd_ >= 0) Ops().close(fd_);
  fd_ = -1;
  if (temp_.empty()) return;
  Ops().unlink(temp_.c_str());
  DropTempFile(temp_);
  temp_.clear();
}

int AnonymousFile() {
  std::error_code ec;
  const std::string folder = std::filesystem::temp_directory_path(ec).string();
  const int fd = Ops().open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  // A file system without unnamed files: a name that goes at once.
  std::string made;
  EndSignalsHeld held;
  const int named = CreateTemp(folder + "/morvek-job", made);
  if (named >= 0) {
    Ops().unlink(made.c_str());
    DropTempFile(made);
  }
  return named;
}

}  // namespace morv
