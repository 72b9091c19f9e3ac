// The file side of a conversion: the old list is read record by record, the
// new one is written to MORVEK.TMP, synced, and renamed over the old list in
// one step, so that at every moment the old or the new list is there under
// its name. Every failing operation is a run-time stop; the old list is then
// still whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

constexpr const char* kTempName = "MORVEK.TMP";

// An old list, opened for reading and writing as the list programs open their
// lists (a list that cannot be written is refused).
class OldList {
 public:
  explicit OldList(std::string_view name);
  ~OldList();
  OldList(const OldList&) = delete;
  OldList& operator=(const OldList&) = delete;

  int64_t Size() const;
  // Up to `size` bytes at `offset`; the count read.
  std::size_t ReadUpTo(void* data, std::size_t size, int64_t offset) const;
  // Exactly `size` bytes at `offset`.
  void Read(void* data, std::size_t size, int64_t offset) const;

 private:
  std::string path_;
  int fd_;
};

// MORVEK.TMP, created empty (an existing one is overwritten).
class TempList {
 public:
  TempList();
  ~TempList();
  TempList(const TempList&) = delete;
  TempList& operator=(const TempList&) = delete;

  // Writes the next record.
  void Append(const void* data, std::size_t size);
  void WriteByteAt(int64_t offset, uint8_t byte);
  // Gives the file the permissions of `list`, syncs and closes it, then
  // renames it over `list`. False when the
  // rename failed: the old list and MORVEK.TMP both stay.
  bool ReplaceList(std::string_view list);

 private:
  std::string path_;
  int fd_;
  int64_t end_ = 0;
};

// Where the converted list is left when it cannot take the list's name.
std::string TempListLocation();

}  // namespace morv
