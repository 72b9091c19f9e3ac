// Whole-record access to list files. The primitive file operations go
// through FileOps() so a test can make a write, a sync or the final rename
// fail at a chosen point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/list_file.h"

namespace morv {

struct TidyFileOps {
  bool (*write_at)(int fd, const void* data, std::size_t size, int64_t offset);
  int (*sync)(int fd);
  bool (*rename)(std::string_view old_name, std::string_view new_name);
};
TidyFileOps& FileOps();
// Back to the real operations.
void ResetFileOps();

// An open file with the path it was opened under (for the error report).
struct RecordFile {
  int fd = -1;
  std::string path;
};

// Opens `name` (a DOS-style name) for reading.
RecordFile OpenForReading(std::string_view name);
// Creates or empties `name` and opens it for writing.
RecordFile CreateForWriting(std::string_view name);
// Opens an existing `name` for reading and writing.
RecordFile OpenForUpdate(std::string_view name);

// Reads record k; false when the file holds no whole record k.
bool ReadRecord(const RecordFile& f, int k, LabelRecord& r);
void WriteRecord(const RecordFile& f, int k, const LabelRecord& r);
// Gives `f` the permissions of the existing file `name`.
void KeepPermissionsOf(std::string_view name, const RecordFile& f);
// Forces the written records to the disk.
void SyncFile(const RecordFile& f);
void CloseFile(RecordFile& f);

}  // namespace morv
