// Reading and writing list files so that no label is lost. Reads and writes
// go in large pieces (a list of 1001 records is one read); a new file is
// written whole and synced before it gets its name, and never takes the
// place of a file already there; a rewrite takes the list's name in one
// rename, over the file where it really lies. The temporary files are
// locked while they are written (two programs in one folder may rewrite at
// once) and never left behind (temp_files.h). Every failing write, sync or
// close is the run-time stop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_access.h"

namespace morv {

constexpr std::size_t kWriteChunk = 64 * 1024;
constexpr std::size_t kFirstWindow = 64 * 1024;
constexpr std::size_t kReadWindow = 128 * 1024;

// An open file read through a window that grows from kFirstWindow to
// kReadWindow bytes as the reads go on: a look at one byte reads little, a
// file read in sequence takes a few reads (a larger window would be memory
// the kernel faults in anew for each read of a long list). A read the next window would not
// hold goes straight into the caller's memory. The file stays its opener's.
class BufferedReader {
 public:
  BufferedReader(int fd, std::string path) : path_(std::move(path)), fd_(fd) {}
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  // Up to `size` bytes at `offset`; the count read.
  std::size_t ReadUpTo(void* data, std::size_t size, int64_t offset);
  // Exactly `size` bytes at `offset`: a file that ends sooner is a read error.
  void Read(void* data, std::size_t size, int64_t offset);
  int64_t Size() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_;
  // Never zeroed: only the bytes read are looked at.
  std::unique_ptr<uint8_t[]> window_;
  std::size_t capacity_ = 0, held_ = 0;
  int64_t window_at_ = 0;
};

// Bytes written in sequence from `offset`, in pieces of kWriteChunk or more.
class BufferedWriter {
 public:
  explicit BufferedWriter(int fd, int64_t offset = 0) : fd_(fd), offset_(offset) {}
  // False (errno set) when a write failed.
  bool Append(const void* data, std::size_t size);
  bool Flush();

 private:
  int fd_;
  int64_t offset_;
  std::vector<uint8_t> pending_;
};

// The temporary file `path` made this program's: created or opened, locked
// against another program doing the same, emptied, and removed when the
// program ends before it is given a name. Waits as Lock does.
ListProblem OpenTemp(ListAccess& temp, const std::string& path);

// Makes the file `path` where nothing has that name: `write` gives the
// writer its bytes in order (false, errno set, when the writer failed),
// into `path` + ".TMP", which is synced and given the name without
// replacing anything. 0 when made; EEXIST when a file came under the name
// meanwhile (it stays, and nothing else is left); ECANCELED when the wait
// for the temporary file was given up. Any other failure leaves nothing
// under either name and is the run-time stop.
int CreateWhole(const std::string& path, const std::function<bool(BufferedWriter&)>& write);
// The same with `bytes` already in memory.
int CreateWhole(const std::string& path, std::span<const uint8_t> bytes);

// Where a rewrite puts the new content before it takes the file's place.
struct TempName {
  std::string name;
  // False: `name` is a file name, in the folder of the file rewritten
  // (MORVTIDY.TMP). True: it follows that file's own name (LIB.SHP.TMP).
  bool after_file = false;
};

// The temporary file of a rewrite, written in sequence from its start and
// renamed over the file rewritten.
class RewriteFile {
 public:
  RewriteFile() = default;
  // One that never took the file's place is removed.
  ~RewriteFile();
  RewriteFile(const RewriteFile&) = delete;
  RewriteFile& operator=(const RewriteFile&) = delete;

  // The rewrite of `file` (a DOS name) begins: the file rewritten is the one
  // the name leads to, a symbolic link followed here once, so that the link
  // stays and its target gets the new content; the temporary file is made
  // beside it (OpenTemp). kNone, or the temporary file's problem (not a
  // file, its wait given up); one that cannot be made is the run-time stop.
  ListProblem Start(std::string_view file, const TempName& temp);
  void Append(const void* data, std::size_t size);
  // What is appended from now on goes from the first byte again, over what
  // was written before.
  void WriteOverFromStart();
  // Writes out what was appended, syncs it and closes it: everything that
  // can fail but the rename (ReplaceList does it when not done yet).
  void CloseSynced();
  // With the permissions of the file rewritten, renames the temporary file
  // over it in one step. 0 when the new content is under the file's name;
  // else the error: the file is as it was and the new content stays in the
  // temporary file (Location()).
  int ReplaceList();

  const std::string& path() const { return temp_.path(); }
  const std::string& target() const { return target_; }
  // The temporary file's absolute path, to say where it is left.
  std::string Location() const;
  std::string ProblemText(ListProblem problem) const { return temp_.ProblemText(problem); }

 private:
  std::string target_;
  // Open until the rename: the lock that keeps other programs off it.
  ListAccess temp_;
  // The writing goes through an open of its own, closed before the rename
  // so that a failing close is known while the file still has its old
  // content.
  int writer_fd_ = -1;
  BufferedWriter writer_{-1};
};

}  // namespace morv
