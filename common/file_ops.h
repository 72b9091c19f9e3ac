// The system calls through which the programs open, write, size and name
// files and read and sync directories. Tests replace them to make a write, a
// sync, a close, a rename, a directory read or sync fail at a chosen call;
// the fuzzers replace them with files held in memory.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace morv {

struct FileOps {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*lstat)(const char* path, struct stat* st);
  int (*stat)(const char* path, struct stat* st);
  int (*unlink)(const char* path);
  ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t offset);
  // Starts writing the file's data to the disk without waiting for it, so
  // that a sync later finds it done.
  int (*writeback)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*fchmod)(int fd, mode_t mode);
  int (*fsync)(int fd);
  int (*fdatasync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  // Gives `from` the name `to` only when no entry has that name (EEXIST
  // otherwise); EINVAL where the file system cannot do it in one step.
  int (*rename_noreplace)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  ssize_t (*readlink)(const char* path, char* target, std::size_t size);
  DIR* (*opendir)(const char* dir);
  dirent* (*readdir)(DIR* d);
  int (*closedir)(DIR* d);
  // Makes the entries of the folder `dir` (a rename into it) durable; 0, or
  // -1 with errno. A file system that cannot sync a folder counts as done.
  int (*sync_dir)(const char* dir);
};

FileOps& Ops();
// Back to the real system calls.
void ResetFileOps();

// The file `path` leads to: through its symbolic links (a relative one from
// the folder of its link), so that a rename replaces the file a link points
// to and never the link. A link to nothing leads to where the file is to be
// made; a path that is no link is itself. A link that cannot be read sets
// `error` (else 0).
std::string LinkedFile(std::string path, int& error);

// The folder of a path for the system calls: "." for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace morv
