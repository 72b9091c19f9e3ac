/*
 * Keeps one process-wide table of system calls that callers reach through Ops() and may overwrite
 * entry by entry. Link following goes through that table, so replaced calls steer it too, while
 * the folder sync calls the system directly. ResetFileOps copies the constant table back over
 * every entry.
 */
#include "common/file_ops.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace morv {
namespace {

int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int RenameNoReplace(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Writeback(int fd) { return sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int SyncDir(const char* dir) {
  const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int rc = ::fsync(fd);
  // Taken before close, which may set errno itself.
  const int error = errno;
  ::close(fd);
  if (rc != 0 && error == EINVAL) rc = 0;
  errno = error;
  return rc;
}

constexpr FileOps kSystemCalls{Open,    ::lstat,      ::stat,   ::unlink,        ::pwrite, Writeback,
                               ::ftruncate, ::fchmod, ::fsync,  ::fdatasync,     ::close,  ::rename,
                               RenameNoReplace, ::link, ::readlink, ::opendir,   ::readdir, ::closedir, SyncDir};

FileOps g_ops = kSystemCalls;

}  // namespace

FileOps& Ops() { return g_ops; }
void ResetFileOps() { g_ops = kSystemCalls; }

std::string LinkedFile(std::string path, int& error) {
  error = 0;
  // As many links as the system follows in one path.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (Ops().lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char to[PATH_MAX];
    const ssize_t n = Ops().readlink(path.c_str(), to, sizeof to);
    // readlink cuts a long target without saying so, so a full buffer counts as too long.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof to) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return path;
    }
    const std::string target(to, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    // A relative target replaces the last component: "a/b" linking to "c" gives "a/c".
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  error = ELOOP;
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/x" gives "/", since cutting at the slash would leave an empty name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace morv
