// File services with DOS-style names on a case-sensitive file system: an
// existing entry that matches without regard to case is used, a new file is
// created under the upper-case name. A name is never a pattern: "[", "*"
// and "?" are characters like any other.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

enum class Presence { kFound, kMissing, kUnknown };

struct DosName {
  Presence presence;
  // The entry found; else the name with its last component upper-cased.
  std::string path;
  // kUnknown: why the directory could not be read.
  int error = 0;
};

// Looks the name up: the entry of that name, else the first entry (by name
// order) that matches it case-insensitively. Where the directory cannot be
// read, the exact and the upper-case name are tried by themselves; when
// neither is there the answer is kUnknown, never kMissing.
DosName LookUpDosName(std::string_view name);

// The same; kUnknown is the run-time stop.
DosName LookUpOrStop(std::string_view name);

// The path to use for a DOS name (LookUpDosName's path).
std::string ResolveDosName(std::string_view name);

// True when the name has an entry (any kind of file). Where that cannot be
// told, the run-time stop.
bool FileExists(std::string_view name);

// The entries here (any kind) whose names end in `extension` (".SHP" for
// "*.SHP") without regard to case, sorted by name; false (errno set) when
// the directory cannot be read.
bool FindByExtension(std::string_view extension, std::vector<std::string>& names);

// Size in bytes, or -1 when the file cannot be opened for reading.
int32_t FileSizeOf(std::string_view name);

// Free bytes on the file system of the current directory. Tests may fix the
// figure.
int64_t FreeSpace();
void SetFreeSpaceForTest(std::optional<int64_t> bytes);

// Writes all of `data` at `offset`; false on failure (errno set).
bool WriteAt(int fd, const void* data, std::size_t size, int64_t offset);
// Reads up to `size` bytes at `offset`; returns the count read, -1 on error.
int64_t ReadAt(int fd, void* data, std::size_t size, int64_t offset);

}  // namespace morv
