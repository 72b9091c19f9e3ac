/*
 * Holds the one changeable table of system calls that callers reach by reference, so replacing an
 * entry affects every later call until the table is reset from the constant copy.
 */
#include "common/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace morv {
namespace {

// ::open is variadic and does not fit the table's pointer type.
int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int RenameNoReplace(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

constexpr FileOps kSystemCalls{Open,    ::lstat,  ::stat,          ::unlink, ::pwrite,  ::fsync,   ::fdatasync,
                               ::close, ::rename, RenameNoReplace, ::link,   ::opendir, ::readdir, ::closedir};

FileOps g_ops = kSystemCalls;

}  // namespace

FileOps& Ops() { return g_ops; }
void ResetFileOps() { g_ops = kSystemCalls; }

}  // namespace morv
