// Makes chosen calls of the file operations (common/file_ops.h) fail, and
// counts the calls, so a test can fail the first, a middle or the last
// write, a sync, a close, a rename, a directory read, a truncation, a change
// of permissions, a link read or a folder's sync of a write path.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "common/file_ops.h"
#include "common/run_error.h"

namespace morv {

enum class FileOp { kWrite, kSync, kClose, kRename, kDirRead, kTruncate, kChmod, kReadlink, kDirSync };

// Calls made of each operation.
struct FileOpCounts {
  std::array<int, 9> calls{};
  int Of(FileOp op) const { return calls[static_cast<std::size_t>(op)]; }
};

class FileFaults {
 public:
  FileFaults() : real_(Ops()) {
    current_ = this;
    FileOps& ops = Ops();
    ops.pwrite = Pwrite;
    ops.fsync = Fsync;
    ops.fdatasync = Fdatasync;
    ops.close = Close;
    ops.rename = Rename;
    ops.rename_noreplace = RenameNoReplace;
    ops.link = Link;
    ops.opendir = Opendir;
    ops.ftruncate = Ftruncate;
    ops.fchmod = Fchmod;
    ops.readlink = Readlink;
    ops.sync_dir = SyncDir;
  }
  ~FileFaults() {
    ResetFileOps();
    current_ = nullptr;
  }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // Call `call` (from 1) of `op` fails with `error`; more than one may be set.
  void FailAt(FileOp op, int call, int error) { faults_.push_back({op, call, error}); }
  // No failures, counts from 0.
  void Clear() {
    faults_.clear();
    counts_ = {};
  }
  const FileOpCounts& counts() const { return counts_; }

 private:
  struct Fault {
    FileOp op;
    int call;
    int error;
  };

  // Counts the call; true (errno set) when it is to fail.
  static bool Fails(FileOp op) {
    int n = ++current_->counts_.calls[static_cast<std::size_t>(op)];
    for (const Fault& f : current_->faults_)
      if (f.op == op && f.call == n) {
        errno = f.error;
        return true;
      }
    return false;
  }
  static const FileOps& Real() { return current_->real_; }

  static ssize_t Pwrite(int fd, const void* data, std::size_t size, off_t offset) {
    return Fails(FileOp::kWrite) ? -1 : Real().pwrite(fd, data, size, offset);
  }
  static int Fsync(int fd) { return Fails(FileOp::kSync) ? -1 : Real().fsync(fd); }
  static int Fdatasync(int fd) { return Fails(FileOp::kSync) ? -1 : Real().fdatasync(fd); }
  // The descriptor goes whatever close reports, as on Linux.
  static int Close(int fd) {
    if (!Fails(FileOp::kClose)) return Real().close(fd);
    int error = errno;
    Real().close(fd);
    errno = error;
    return -1;
  }
  static int Rename(const char* from, const char* to) {
    return Fails(FileOp::kRename) ? -1 : Real().rename(from, to);
  }
  static int RenameNoReplace(const char* from, const char* to) {
    return Fails(FileOp::kRename) ? -1 : Real().rename_noreplace(from, to);
  }
  static int Link(const char* from, const char* to) { return Fails(FileOp::kRename) ? -1 : Real().link(from, to); }
  static DIR* Opendir(const char* dir) { return Fails(FileOp::kDirRead) ? nullptr : Real().opendir(dir); }
  static int Ftruncate(int fd, off_t length) { return Fails(FileOp::kTruncate) ? -1 : Real().ftruncate(fd, length); }
  static int Fchmod(int fd, mode_t mode) { return Fails(FileOp::kChmod) ? -1 : Real().fchmod(fd, mode); }
  static ssize_t Readlink(const char* path, char* target, std::size_t size) {
    return Fails(FileOp::kReadlink) ? -1 : Real().readlink(path, target, size);
  }
  static int SyncDir(const char* dir) { return Fails(FileOp::kDirSync) ? -1 : Real().sync_dir(dir); }

  static inline FileFaults* current_ = nullptr;
  FileOps real_;
  std::vector<Fault> faults_;
  FileOpCounts counts_;
};

// The failing points of a write path's table: the call of each is found
// from the counts of a run without faults.
struct FaultPoint {
  const char* name;
  FileOp op;
  enum At { kFirst, kMiddle, kLast } at;
  int error;

  int Call(const FileOpCounts& counted) const {
    int n = counted.Of(op);
    return at == kFirst ? 1 : at == kLast ? n : (n + 1) / 2;
  }
};

inline const FaultPoint kWriteFaults[] = {
    {"first write", FileOp::kWrite, FaultPoint::kFirst, ENOSPC},
    {"middle write", FileOp::kWrite, FaultPoint::kMiddle, ENOSPC},
    {"last write", FileOp::kWrite, FaultPoint::kLast, ENOSPC},
    {"sync", FileOp::kSync, FaultPoint::kLast, EIO},
    {"close", FileOp::kClose, FaultPoint::kLast, EIO},
};
inline const FaultPoint kRenameFaults[] = {
    {"rename", FileOp::kRename, FaultPoint::kLast, EXDEV},
    {"the directory read before it", FileOp::kDirRead, FaultPoint::kLast, EMFILE},
};

// Clears `faults` and makes point `p` fail, its call found from `counted`.
inline void Inject(FileFaults& faults, const FaultPoint& p, const FileOpCounts& counted) {
  faults.Clear();
  faults.FailAt(p.op, p.Call(counted), p.error);
}

// The number of the run-time stop `run` ends in; 0 when it does not stop.
template <typename F>
int StopCode(F run) {
  try {
    run();
  } catch (const RunErrorStop& e) {
    return e.code;
  }
  return 0;
}

}  // namespace morv
