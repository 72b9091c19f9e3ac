#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_ops.h"

namespace morv {

std::string_view FileTypeName(mode_t type) {
  switch (type & S_IFMT) {
    case S_IFIFO: return "a FIFO";
    case S_IFDIR: return "a directory";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    case S_IFSOCK: return "a socket";
    default: return "not a regular file";
  }
}

RegularOpen OpenRegular(const std::string& path, int flags, mode_t mode) {
  RegularOpen r;
  struct stat st;
  if (Ops().stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    r.type = st.st_mode & S_IFMT;
    return r;
  }
  int fd = Ops().open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  // Another file may have taken the name since the look.
  if (fstat(fd, &st) != 0) {
    r.error = errno;
    close(fd);
    // A file this open made would be left with nobody to remove it.
    if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) Ops().unlink(path.c_str());
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.type = st.st_mode & S_IFMT;
    close(fd);
    return r;
  }
  r.fd = fd;
  return r;
}

std::string NotAFileText(std::string_view name, mode_t type) {
  return std::string(name) + " is not a file (" + std::string(FileTypeName(type)) + ")";
}

}  // namespace morv
