// A file the suite writes for the user in one go (a PDF, a PNG, a picture
// library): refused when a device, a FIFO, a socket or a directory stands
// at its path, which is then left untouched; through symbolic links the
// file they lead to gets the new content and the links stay; written under
// a temporary name beside that file (NAME.XXXXXX), synced, renamed over it
// once complete, and its folder synced so that the rename lasts. The
// temporary file goes when the write fails, and at any signal that ends the
// program (temp_files.h): no half-written file is ever under the name.
#pragma once
#include <string>

#include "common/file_ops.h"

namespace morv {

class OutputFile {
 public:
  OutputFile() = default;
  // An output that was never committed leaves nothing.
  ~OutputFile() { Abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The output to `path` begins: its temporary file made, with the
  // permissions of the file it will replace (a new one's as the umask
  // gives). False with the reason ("not a file (a FIFO)", the system's).
  bool Begin(const std::string& path, std::string& reason);
  // The temporary file, open for writing from its start.
  int fd() const { return fd_; }
  // All is written: its way to the disk begins now, while the program goes
  // on with other work, and Commit's sync finds it done.
  void Written() { Ops().writeback(fd_); }
  // Synced, closed, renamed over the file at the path and the folder synced
  // (unless `sync_folder` is false: the caller syncs it once for several
  // files). False with the reason; then the temporary file is gone and the
  // file at the path is as it was (unless only the folder's sync failed).
  bool Commit(std::string& reason, bool sync_folder = true);
  // The folder the file goes into.
  std::string Folder() const { return FolderOf(target_); }
  // The temporary file removed (the output given up).
  void Abandon();

 private:
  std::string target_, temp_;
  int fd_ = -1;
};

// An unnamed temporary file in the system's temporary folder, empty and
// open for reading and writing, for a job another program reads: no name
// is left behind whatever ends the program. -1 (errno set) when none can
// be made.
int AnonymousFile();

}  // namespace morv
