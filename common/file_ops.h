// The system calls through which the programs write files and read
// directories. Tests replace them to make a write, a sync, a close, a rename
// or a directory read fail at a chosen call.
#pragma once
#include <dirent.h>
#include <sys/types.h>

#include <cstddef>

namespace morv {

struct FileOps {
  ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t offset);
  int (*fsync)(int fd);
  int (*fdatasync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  // Gives `from` the name `to` only when no entry has that name (EEXIST
  // otherwise); EINVAL where the file system cannot do it in one step.
  int (*rename_noreplace)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  DIR* (*opendir)(const char* dir);
};

FileOps& Ops();
// Back to the real system calls.
void ResetFileOps();

}  // namespace morv
