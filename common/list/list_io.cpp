#include "common/list/list_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/list/list_names.h"
#include "common/run_error.h"
#include "common/temp_files.h"

namespace morv {
namespace {

// "sub/" of "sub/L.LST"; "" of a bare name.
std::string FolderPrefix(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The temporary file goes, unless it was renamed into place.
void RemoveTemp(ListAccess& temp) {
  Ops().unlink(temp.path().c_str());
  DropTempFile(temp.path());
  temp.Close();
}

}  // namespace

std::size_t BufferedReader::ReadUpTo(void* data, std::size_t size, int64_t offset) {
  if (size == 0) return 0;
  const auto held_end = window_at_ + static_cast<int64_t>(held_);
  if (offset < window_at_ || offset + static_cast<int64_t>(size) > held_end) {
    const std::size_t next = capacity_ == 0 ? kFirstWindow : std::min(2 * capacity_, kReadWindow);
    if (size >= next) {
      const int64_t got = ReadAt(fd_, data, size, offset);
      if (got < 0) RunError(errno, "read", path_);
      return static_cast<std::size_t>(got);
    }
    if (next > capacity_) {
      window_ = std::make_unique_for_overwrite<uint8_t[]>(next);
      capacity_ = next;
    }
    held_ = 0;
    const int64_t got = ReadAt(fd_, window_.get(), capacity_, offset);
    if (got < 0) RunError(errno, "read", path_);
    held_ = static_cast<std::size_t>(got);
    window_at_ = offset;
  }
  const std::size_t n = std::min(size, static_cast<std::size_t>(window_at_ + static_cast<int64_t>(held_) - offset));
  std::memcpy(data, window_.get() + (offset - window_at_), n);
  return n;
}

void BufferedReader::Read(void* data, std::size_t size, int64_t offset) {
  // A list that shrinks while it is read is a read error.
  if (ReadUpTo(data, size, offset) != size) RunError(EIO, "read", path_);
}

int64_t BufferedReader::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) RunError(errno, "size of", path_);
  return st.st_size;
}

bool BufferedWriter::Append(const void* data, std::size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    // Whole pieces of bytes already in memory go out from where they are.
    if (pending_.empty() && size >= kWriteChunk) {
      if (!WriteAt(fd_, p, kWriteChunk, offset_)) return false;
      offset_ += static_cast<int64_t>(kWriteChunk);
      p += kWriteChunk;
      size -= kWriteChunk;
      continue;
    }
    std::size_t n = std::min(size, kWriteChunk - pending_.size());
    pending_.insert(pending_.end(), p, p + n);
    p += n;
    size -= n;
    if (pending_.size() == kWriteChunk && !Flush()) return false;
  }
  return true;
}

bool BufferedWriter::Flush() {
  if (pending_.empty()) return true;
  if (!WriteAt(fd_, pending_.data(), pending_.size(), offset_)) return false;
  offset_ += static_cast<int64_t>(pending_.size());
  pending_.clear();
  return true;
}

ListProblem OpenTemp(ListAccess& temp, const std::string& path) {
  // Made here, or left by another run (which may be at work in it still).
  // One made here is this program's from the moment it is there: no signal
  // comes between, and one during the wait for its lock removes it.
  ListProblem p;
  {
    EndSignalsHeld held;
    p = temp.Open(path, O_RDWR | O_CREAT | O_EXCL, false);
    if (p == ListProblem::kNone) AddTempFile(path);
  }
  const bool made = p == ListProblem::kNone;
  if (p == ListProblem::kCannotOpen && temp.error() == EEXIST) p = temp.Open(path, O_RDWR | O_CREAT, false);
  if (p == ListProblem::kNone) p = temp.Lock(LockKind::kExclusive);
  if (p != ListProblem::kNone) {
    // One it made and could not lock goes again; another's is left alone.
    if (made) {
      Ops().unlink(path.c_str());
      DropTempFile(path);
    }
    temp.Close();
    return p;
  }
  AddTempFile(path);
  // What a run before left here (a crash) is written over.
  if (Ops().ftruncate(temp.fd(), 0) != 0) RunError(errno, "create", path);
  return ListProblem::kNone;
}

// The rename into `path`'s folder made durable; a failure is the stop, as
// a failing sync of the file is.
void SyncFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (Ops().sync_dir(folder.c_str()) != 0) RunError(errno, "sync", folder);
}

int CreateWhole(const std::string& path, std::span<const uint8_t> bytes) {
  return CreateWhole(path, [&](BufferedWriter& out) { return out.Append(bytes.data(), bytes.size()); });
}

int CreateWhole(const std::string& path, const std::function<bool(BufferedWriter&)>& write) {
  ListAccess temp;
  if (ListProblem p = OpenTemp(temp, path + ".TMP"); p != ListProblem::kNone) {
    if (p == ListProblem::kGaveUp) return ECANCELED;
    StopFor(temp, p, "create");
  }
  auto fail = [&](std::string_view operation, const std::string& file) {
    int error = errno;
    RemoveTemp(temp);
    RunError(error, operation, file);
  };
  BufferedWriter writer(temp.fd());
  if (!write(writer) || !writer.Flush()) fail("write", path);
  if (Ops().fsync(temp.fd()) != 0) fail("sync", path);
  const char* from = temp.path().c_str();
  if (Ops().rename_noreplace(from, path.c_str()) != 0) {
    if (errno == EEXIST) {
      RemoveTemp(temp);
      return EEXIST;
    }
    if (errno != EINVAL) fail("rename", temp.path() + " to " + path);
    // This file system cannot rename without replacing: a second name
    // (which a file already there refuses), then the first one goes.
    if (Ops().link(from, path.c_str()) != 0) {
      if (errno == EEXIST) {
        RemoveTemp(temp);
        return EEXIST;
      }
      fail("link", temp.path() + " to " + path);
    }
    Ops().unlink(from);
  }
  DropTempFile(temp.path());
  SyncFolderOf(path);
  return 0;
}

RewriteFile::~RewriteFile() {
  if (writer_fd_ >= 0) close(writer_fd_);
  if (temp_.is_open()) RemoveTemp(temp_);
}

ListProblem RewriteFile::Start(std::string_view file, const TempName& temp) {
  const std::string named = LookUpOrStop(file).path;
  int error = 0;
  target_ = LinkedFile(named, error);
  if (error) RunError(error, "read the link", named);
  const std::string path = temp.after_file ? target_ + temp.name : FolderPrefix(target_) + temp.name;
  if (ListProblem p = OpenTemp(temp_, path); p != ListProblem::kNone) {
    if (p == ListProblem::kCannotOpen || p == ListProblem::kCannotLock) StopFor(temp_, p, "create");
    return p;
  }
  writer_fd_ = Ops().open(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
  if (writer_fd_ < 0) RunError(errno, "open", path);
  writer_ = BufferedWriter(writer_fd_);
  return ListProblem::kNone;
}

void RewriteFile::Append(const void* data, std::size_t size) {
  if (!writer_.Append(data, size)) RunError(errno, "write", path());
}

void RewriteFile::WriteOverFromStart() {
  if (!writer_.Flush()) RunError(errno, "write", path());
  writer_ = BufferedWriter(writer_fd_);
}

void RewriteFile::CloseSynced() {
  if (!writer_.Flush()) RunError(errno, "write", path());
  if (Ops().fsync(writer_fd_) != 0) RunError(errno, "sync", path());
  if (Ops().close(std::exchange(writer_fd_, -1)) != 0) RunError(errno, "close", path());
}

int RewriteFile::ReplaceList() {
  if (writer_fd_ >= 0) CloseSynced();
  // The new file keeps the old one's permissions, writable by its owner
  // (where the file system keeps them: the labels matter more).
  struct stat old;
  if (Ops().stat(target_.c_str(), &old) == 0) Ops().fchmod(temp_.fd(), (old.st_mode & 07777) | S_IWUSR);
  // Still locked while it takes the name: no other program can write over
  // it in between.
  const int error = Ops().rename(path().c_str(), target_.c_str()) == 0 ? 0 : errno;
  DropTempFile(path());
  temp_.Close();
  if (error == 0) SyncFolderOf(target_);
  return error;
}

std::string RewriteFile::Location() const { return LocationOf(path()); }

}  // namespace morv
