// A list opened for a piece of work: a regular file and long enough to be a
// list, locked while it is read or written, and always the file now under
// its name (a rewrite by another program renames a new file over the list).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/list/list_file.h"
#include "common/list/list_lock.h"

namespace morv {

// Which file a name led to, to tell when another file has taken the name.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

enum class ListProblem {
  kNone,
  kMissing,     // nothing under the name (any more)
  kNotAFile,    // a FIFO, a device, a directory or a socket
  kTooShort,    // shorter than the header record every list begins with
  kCannotOpen,  // the open failed
  kGaveUp,      // the wait for another program's lock was given up
  kCannotLock,  // the lock failed (no locks on this file system, none left)
};

class ListAccess {
 public:
  ListAccess() = default;
  ~ListAccess() { Close(); }
  ListAccess(ListAccess&& other) noexcept { *this = std::move(other); }
  ListAccess& operator=(ListAccess&& other) noexcept;

  // Opens the file at `path` with `flags` (O_RDONLY or O_RDWR; O_CREAT for a
  // temporary file), refusing anything but a regular file and, when
  // `need_header`, a file shorter than one record.
  ListProblem Open(const std::string& path, int flags, bool need_header);
  // Locks the whole file, waiting while another program holds it. Then the
  // file must still be the one under its name: where a rewrite has put
  // another there, that one is opened and locked in its place (id()
  // changes); where nothing is there any more, kMissing, and the file is
  // closed. A temporary file renamed away by another program is made anew.
  ListProblem Lock(LockKind kind);
  // Drops the lock; where that fails, closes the file, which drops it too.
  void Unlock();
  void Close();

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  FileId id() const { return id_; }
  // A failing fstat is the run-time stop.
  int64_t Size() const;

  // Record k; false when the file holds no whole record k. A failing read
  // is the run-time stop.
  bool ReadRecord(int k, LabelRecord& r) const;
  // Records k, k + 1 ... into `records`, in one read; how many whole ones
  // the file held. A failing read is the run-time stop.
  std::size_t ReadRecords(int k, std::span<LabelRecord> records) const;
  // Writes record k and syncs it: 0, or the error of the write or the sync
  // (the record then perhaps in the file, perhaps not on the disk).
  int WriteRecord(int k, const LabelRecord& r) const;

  // The errno of the last kCannotOpen, kMissing or kCannotLock.
  int error() const { return error_; }
  // The problem as a message naming the file: "WORK.LST is not a file (a
  // FIFO)", "WORK.LST is too short to be a list (12 bytes)" ...
  std::string ProblemText(ListProblem problem) const;

 private:
  std::string path_;
  int flags_ = 0;
  bool need_header_ = false;
  int fd_ = -1;
  FileId id_{};
  // What the last problem found: an errno, a file type, a size.
  int error_ = 0;
  mode_t type_ = 0;
  int64_t size_ = 0;
};

// Open, then Lock.
ListProblem OpenLocked(ListAccess& list, const std::string& path, int flags, bool need_header, LockKind kind);

// Ends the program for the problem: a failed open (a missing file too) or
// lock as the run-time error of `operation` ("open", "create") or "lock";
// the others as their message (StopWithMessage).
[[noreturn]] void StopFor(const ListAccess& list, ListProblem problem, std::string_view operation);

}  // namespace morv
