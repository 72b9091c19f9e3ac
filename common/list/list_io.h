// Reading and writing list files so that no label is lost. Reads and writes
// go in large pieces (a list of 1001 records is one read); a new file is
// written whole and synced before it gets its name, and never takes the
// place of a file already there; a rewrite takes the list's name in one
// rename. Every failing write, sync or close is the run-time stop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

constexpr std::size_t kWriteChunk = 64 * 1024;
constexpr std::size_t kReadWindow = 1024 * 1024;

// A file opened for reading and read through a window of kReadWindow bytes.
class BufferedReader {
 public:
  // Opens `name` (a DOS name) with `flags` (O_RDONLY, or O_RDWR where the
  // file must be writable too). A failing open, or a directory, is the
  // run-time stop.
  explicit BufferedReader(std::string_view name, int flags);
  ~BufferedReader();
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
  std::vector<uint8_t> window_;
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

// Makes the file `path` with `bytes` where nothing has that name: writes it
// whole under a temporary name beside it, syncs it and gives it the name
// without replacing anything. Returns it open for reading and writing. On
// any failure nothing is left under either name and the program stops with
// the run-time error.
int CreateWhole(const std::string& path, std::span<const uint8_t> bytes);

// The temporary file of a rewrite, written in sequence from its start.
class RewriteFile {
 public:
  enum Start { kEmpty, kOverExisting };
  // `name` (a DOS name) created empty, an existing file of that name
  // overwritten; or with kOverExisting, the existing file written over from
  // its first byte, the bytes after the written ones kept.
  explicit RewriteFile(std::string_view name, Start start = kEmpty);
  ~RewriteFile();
  RewriteFile(const RewriteFile&) = delete;
  RewriteFile& operator=(const RewriteFile&) = delete;

  void Append(const void* data, std::size_t size);
  void Close();
  // Writes out what was appended, syncs and closes the file: whatever can
  // fail but the rename is done (ReplaceList does it when not done yet).
  void CloseSynced();
  // Closes the file synced, with the permissions of the list `list` (a DOS
  // name), and renames it over the list in one step. 0 when the new content
  // is under the list's name; else the error: the list is as it was and the
  // new content stays under the temporary name.
  int ReplaceList(std::string_view list);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_;
  BufferedWriter writer_;
  bool synced_ = false;
};

}  // namespace morv
