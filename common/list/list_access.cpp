/*
 * Keeps a list file open and locked, and makes sure the descriptor still belongs to the file under
 * its name. Open checks the file and records its identity; Lock takes the lock, compares that
 * identity with the one the name leads to now, and opens the path again where they differ. The
 * record calls then work by offset on that descriptor. Failures to open or lock come back as a
 * ListProblem, which ProblemText words and StopFor ends the program with.
 */
#include "common/list/list_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/regular_file.h"
#include "common/run_error.h"

namespace morv {
namespace {

// Widened before the multiplication, so a large k cannot overflow an int; record 2 starts at byte
// 1788.
int64_t RecordOffset(int k) { return static_cast<int64_t>(kRecordSize) * k; }

// A name that keeps changing under the lock (a rewrite after each try) is
// given up after this many.
constexpr int kMostReopens = 100;

}  // namespace

// The descriptor already held is closed first, and the source is left with -1, so a descriptor has
// one owner to close it.
ListAccess& ListAccess::operator=(ListAccess&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    flags_ = other.flags_;
    need_header_ = other.need_header_;
    fd_ = std::exchange(other.fd_, -1);
    id_ = other.id_;
    error_ = other.error_;
    type_ = other.type_;
    size_ = other.size_;
  }
  return *this;
}

ListProblem ListAccess::Open(const std::string& path, int flags, bool need_header) {
  Close();
  // Lock passes path_ itself as `path`; Close leaves it alone and the self-assignment is harmless.
  path_ = path;
  // Made anew after a rename took it (Lock), it may be there again.
  flags_ = flags & ~O_EXCL;
  need_header_ = need_header;
  RegularOpen opened = OpenRegular(path, flags, 0666);
  if (opened.type) {
    type_ = opened.type;
    return ListProblem::kNotAFile;
  }
  if (opened.fd < 0) {
    error_ = opened.error;
    return error_ == ENOENT ? ListProblem::kMissing : ListProblem::kCannotOpen;
  }
  fd_ = opened.fd;
  struct stat st;
  fstat(fd_, &st);  // it answered once already, in OpenRegular
  id_ = {st.st_dev, st.st_ino};
  if (need_header && st.st_size < kRecordSize) {
    size_ = st.st_size;
    Close();
    return ListProblem::kTooShort;
  }
  return ListProblem::kNone;
}

ListProblem ListAccess::Lock(LockKind kind) {
  // A file open for reading only can have a shared lock alone; it keeps
  // writers off all the same.
  if ((flags_ & O_ACCMODE) == O_RDONLY) kind = LockKind::kShared;
  // Closed when its lock could not be dropped: opened again.
  if (fd_ < 0)
    if (ListProblem p = Open(path_, flags_, need_header_); p != ListProblem::kNone) return p;
  for (int reopens = 0;; ++reopens) {
    if (int error = LockWhole(fd_, kind, path_)) {
      // A wait given up has a result of its own and leaves error_ unchanged; the file stays open,
      // as after a failed lock.
      if (error == ECANCELED) return ListProblem::kGaveUp;
      error_ = error;
      return ListProblem::kCannotLock;
    }
    struct stat now;
    // The lock is on the open file, not on its name. A rename during the wait can leave it on a
    // file that has lost the name, so the name is looked up only once the lock is held.
    const bool named = Ops().stat(path_.c_str(), &now) == 0;
    if (named && FileId{now.st_dev, now.st_ino} == id_) return ListProblem::kNone;
    // Saved before Close, which may change errno.
    const int error = errno;
    Close();
    if (!named && error != ENOENT) {
      error_ = error;
      return ListProblem::kCannotOpen;
    }
    // With O_CREAT a missing name goes on to the Open below, which makes the file again.
    if (!named && !(flags_ & O_CREAT)) return ListProblem::kMissing;
    // Reached at the 101st mismatch, after 100 reopens.
    if (reopens == kMostReopens) {
      error_ = EBUSY;
      return ListProblem::kCannotLock;
    }
    if (ListProblem p = Open(path_, flags_, need_header_); p != ListProblem::kNone) return p;
  }
}

void ListAccess::Unlock() {
  if (fd_ >= 0 && UnlockWhole(fd_) != 0) Close();
}

void ListAccess::Close() {
  // Nothing is written through it unsynced: a failing close loses nothing.
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

int64_t ListAccess::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) RunError(errno, "size of", path_);
  return st.st_size;
}

bool ListAccess::ReadRecord(int k, LabelRecord& r) const {
  // Into a copy: a cut-off record leaves `r` as it was.
  LabelRecord got;
  int64_t n = ReadAt(fd_, got.bytes.data(), kRecordSize, RecordOffset(k));
  if (n < 0) RunError(errno, "read", path_);
  if (n != kRecordSize) return false;
  r = got;
  return true;
}

std::size_t ListAccess::ReadRecords(int k, std::span<LabelRecord> records) const {
  const int64_t n = ReadAt(fd_, records.data(), records.size_bytes(), RecordOffset(k));
  if (n < 0) RunError(errno, "read", path_);
  // The division drops a cut-off last record: 2000 bytes read count as 2, and the entry after
  // those may hold part of a record.
  return static_cast<std::size_t>(n / kRecordSize);
}

int ListAccess::WriteRecord(int k, const LabelRecord& r) const {
  // The sync runs only after a successful write, so errno belongs to the first step that failed.
  if (!WriteAt(fd_, r.bytes.data(), kRecordSize, RecordOffset(k)) || Ops().fdatasync(fd_) != 0)
    return errno;
  return 0;
}

std::string ListAccess::ProblemText(ListProblem problem) const {
  switch (problem) {
    case ListProblem::kNone: return "";
    case ListProblem::kMissing: return path_ + " does not exist";
    case ListProblem::kNotAFile: return NotAFileText(path_, type_);
    case ListProblem::kTooShort:
      return path_ + " is too short to be a list (" + std::to_string(size_) + (size_ == 1 ? " byte)" : " bytes)");
    case ListProblem::kCannotOpen: return path_ + " cannot be opened: " + std::strerror(error_);
    case ListProblem::kGaveUp: return path_ + " is in use by another program";
    case ListProblem::kCannotLock: return path_ + " cannot be locked: " + std::strerror(error_);
  }
  return "";
}

ListProblem OpenLocked(ListAccess& list, const std::string& path, int flags, bool need_header, LockKind kind) {
  ListProblem p = list.Open(path, flags, need_header);
  return p == ListProblem::kNone ? list.Lock(kind) : p;
}

void StopFor(const ListAccess& list, ListProblem problem, std::string_view operation) {
  if (problem == ListProblem::kCannotOpen || problem == ListProblem::kMissing)
    RunError(list.error(), operation, list.path());
  if (problem == ListProblem::kCannotLock) RunError(list.error(), "lock", list.path());
  // What is left, such as a file too short, has no errno to report, so the message alone explains
  // it.
  StopWithMessage(list.ProblemText(problem));
}

}  // namespace morv
