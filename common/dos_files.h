// File services with DOS-style names on a case-sensitive file system: an
// existing entry that matches without regard to case is used, a new file is
// created under the upper-case name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The path to use for a DOS name: the existing entry that matches it
// case-insensitively (first by name order), else the name with its last
// component upper-cased.
std::string ResolveDosName(std::string_view name);

// True when a directory search for the name finds an entry (any attribute).
bool FileExists(std::string_view name);

// The entries (any kind) whose names match the pattern ("*.SHP", with a
// directory or without) without regard to case, sorted by name.
std::vector<std::string> SearchNames(std::string_view pattern);

// Size in bytes, or -1 when the file cannot be opened for reading.
int32_t FileSizeOf(std::string_view name);

// Renames an existing file over `new_name` in one step. Returns false (and
// writes nothing) when the rename failed; true when done or when `old_name`
// does not exist.
bool RenameFile(std::string_view old_name, std::string_view new_name);

// Clears the file's attributes: makes it writable by its owner.
void ClearAttributes(std::string_view name);

// Free bytes on the file system of the current directory. Tests may fix the
// figure.
int64_t FreeSpace();
void SetFreeSpaceForTest(std::optional<int64_t> bytes);

// Writes all of `data` at `offset`; false on failure (errno set).
bool WriteAt(int fd, const void* data, std::size_t size, int64_t offset);
// Reads up to `size` bytes at `offset`; returns the count read, -1 on error.
int64_t ReadAt(int fd, void* data, std::size_t size, int64_t offset);

}  // namespace morv
