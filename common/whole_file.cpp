#include "common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_ops.h"

namespace morv {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
  int fd = Ops().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    why = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Room for it all at once: grown as it comes, a string would hold up to
  // three times the file while it is copied to a larger one.
  struct stat st{};
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "cannot read " + path + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace morv
