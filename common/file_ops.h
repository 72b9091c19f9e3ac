// The system calls through which the programs open, write and name files and
// read directories. Tests replace them to make a write, a sync, a close, a
// rename or a directory read fail at a chosen call; the fuzzers replace them
// with files held in memory.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace morv {

struct FileOps {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*lstat)(const char* path, struct stat* st);
  int (*stat)(const char* path, struct stat* st);
  int (*unlink)(const char* path);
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
  dirent* (*readdir)(DIR* d);
  int (*closedir)(DIR* d);
};

FileOps& Ops();
// Back to the real system calls.
void ResetFileOps();

}  // namespace morv
