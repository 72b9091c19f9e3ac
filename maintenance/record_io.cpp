/*
 * Opens list files by their DOS-style names and moves one whole record at a time. Each transfer
 * gives its own offset, worked out from the record number, so calls don't depend on a shared
 * position. Writes and syncs go through the replaceable g_ops table, while reads go straight to
 * ReadAt. A failed open, read, write, sync or close goes to RunError with errno and the resolved
 * path.
 */
#include "maintenance/record_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_files.h"
#include "common/run_error.h"

namespace morv {
namespace {

TidyFileOps g_ops{WriteAt, ::fsync, RenameFile};

// Widened to 64 bits before multiplying, so a large k cannot overflow int.
int64_t OffsetOf(int k) { return static_cast<int64_t>(kRecordSize) * k; }

RecordFile Open(std::string_view name, int flags) {
  RecordFile f{-1, ResolveDosName(name)};
  f.fd = open(f.path.c_str(), flags | O_CLOEXEC, 0644);
  if (f.fd < 0) RunError(errno, "open", f.path);
  return f;
}

}  // namespace

TidyFileOps& FileOps() { return g_ops; }
void ResetFileOps() { g_ops = TidyFileOps{WriteAt, ::fsync, RenameFile}; }

RecordFile OpenForReading(std::string_view name) { return Open(name, O_RDONLY); }
RecordFile CreateForWriting(std::string_view name) { return Open(name, O_WRONLY | O_CREAT | O_TRUNC); }
RecordFile OpenForUpdate(std::string_view name) { return Open(name, O_RDWR); }

bool ReadRecord(const RecordFile& f, int k, LabelRecord& r) {
  // Read into a local first, so r keeps its old content when the record is cut off.
  LabelRecord got;
  int64_t n = ReadAt(f.fd, got.bytes.data(), kRecordSize, OffsetOf(k));
  if (n < 0) RunError(errno, "read", f.path);
  if (n < kRecordSize) return false;
  r = got;
  return true;
}

void WriteRecord(const RecordFile& f, int k, const LabelRecord& r) {
  if (!g_ops.write_at(f.fd, r.bytes.data(), kRecordSize, OffsetOf(k))) RunError(errno, "write", f.path);
}

void KeepPermissionsOf(std::string_view name, const RecordFile& f) {
  struct stat st;
  if (stat(ResolveDosName(name).c_str(), &st) == 0) fchmod(f.fd, st.st_mode & 07777);
}

void SyncFile(const RecordFile& f) {
  if (g_ops.sync(f.fd) != 0) RunError(errno, "sync", f.path);
}

void CloseFile(RecordFile& f) {
  if (f.fd < 0) return;
  int rc = close(f.fd);
  // Marked closed before the result is checked: a second CloseFile then returns at once and cannot
  // close a reused descriptor.
  f.fd = -1;
  if (rc != 0) RunError(errno, "close", f.path);
}

}  // namespace morv
