#include "tools/csv/label_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/run_error.h"

namespace morv {
namespace {

// A list opened for reading only: an export needs no write access.
class ListReader {
 public:
  explicit ListReader(std::string_view name) : path_(ResolveDosName(name)) {
    fd_ = Ops().open(path_.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ < 0) RunError(errno, "open", path_);
  }
  ~ListReader() { close(fd_); }
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  // False when the file holds no whole record k.
  bool Read(int k, LabelRecord& r) const {
    int64_t n = ReadAt(fd_, r.bytes.data(), kRecordSize, int64_t{kRecordSize} * k);
    if (n < 0) RunError(errno, "read", path_);
    return n == kRecordSize;
  }

 private:
  std::string path_;
  int fd_;
};

}  // namespace

ListKind KindOfList(std::string_view path) {
  if (!FileExists(path)) return ListKind::kMissing;
  LabelRecord header;
  bool v8 = ListReader(path).Read(0, header) && header.bytes[kFormatVersionOffset] == kFormatVersion;
  return v8 ? ListKind::kVersion8 : ListKind::kOtherFormat;
}

std::vector<LabelRecord> ReadLabels(std::string_view path) {
  ListReader list(path);
  std::vector<LabelRecord> labels;
  LabelRecord r;
  while (list.Read(static_cast<int>(labels.size()) + 1, r) && !IsFreeSlot(r)) labels.push_back(r);
  return labels;
}

}  // namespace morv
