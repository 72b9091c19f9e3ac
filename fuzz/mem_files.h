// Files of the current directory held in memory, behind the file operations
// (common/file_ops.h), so a harness reads and writes its lists at memory
// speed. Each file is a memfd; every open reopens it through /proc/self/fd,
// so the programs' own reads, writes, syncs, renames and size checks run on
// it unchanged. Names with a directory part other than "./" are never there.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace morv {

class MemFiles {
 public:
  // Installs the memory files in place of the system's; one at a time.
  MemFiles();
  ~MemFiles();
  MemFiles(const MemFiles&) = delete;
  MemFiles& operator=(const MemFiles&) = delete;

  // A file `name` holding `bytes`, replacing one of that name.
  void Put(const std::string& name, std::string_view bytes);
  // Its bytes; empty when there is no such file.
  std::string Get(const std::string& name) const;
  // No files.
  void Clear();

 private:
  std::map<std::string, int> files_;  // name to memfd
};

}  // namespace morv
