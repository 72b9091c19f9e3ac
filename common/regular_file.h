// Opening the files the programs read as data (lists, picture libraries,
// MORVEK.ANS) only when they are regular files: a FIFO would wait for a
// writer, a device may do something when opened or answer anything, a
// directory holds no records. Nothing waits on the open (O_NONBLOCK), and
// what is not a regular file is refused before it is opened.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace morv {

struct RegularOpen {
  int fd = -1;      // the file, open; -1 when refused
  int error = 0;    // the open failed with this errno
  mode_t type = 0;  // or the file is of this type (S_IFIFO ...), not regular
};

// `flags` as for open (O_CREAT makes a missing file); close-on-exec.
RegularOpen OpenRegular(const std::string& path, int flags, mode_t mode = 0);

// "a FIFO", "a directory", "a device", "a socket" for a file type (S_IFIFO ...).
std::string_view FileTypeName(mode_t type);
// "NAME is not a file (a FIFO)".
std::string NotAFileText(std::string_view name, mode_t type);

}  // namespace morv
