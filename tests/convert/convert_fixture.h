// Lists of the old formats, made from their layouts, and runs of the two
// programs with their output captured in the plain form.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "convert/console_out.h"
#include "convert/lift.h"
#include "common/list/list_names.h"
#include "convert/step.h"
#include "convert/v7_record.h"
#include "tests/common/file_contents.h"

namespace morv {


inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One 6.x record: the name field, then per line its mode digit and text,
// each padded with spaces.
struct V6Line {
  char digit = '4';
  std::string text;
};
inline std::string V6Record(std::string_view name, const std::array<V6Line, 5>& lines = {}) {
  std::string r(kV6RecordSize, ' ');
  r.replace(0, name.size(), name);
  for (int i = 0; i < 5; ++i) {
    std::size_t block = kV6LineBlock + kV6LineBlockSize * i;
    r[block] = lines[i].digit;
    r.replace(block + 1, lines[i].text.size(), lines[i].text);
  }
  return r.substr(0, kV6RecordSize);
}

inline std::string V7Bytes(const LabelRecord& r) {
  return std::string(reinterpret_cast<const char*>(r.bytes.data()), kV7RecordSize);
}

// A 7.x label record k: its own name, modes, justifications and lines, and
// bytes after each length that are not spaces.
inline LabelRecord V7Label(int k) {
  LabelRecord r;
  for (std::size_t i = 0; i < kV7RecordSize; ++i) r.bytes[i] = static_cast<uint8_t>('a' + (i + k) % 26);
  r.SetName("LABEL " + std::to_string(k));
  for (int i = 1; i <= kLineCount; ++i) {
    r.SetMode(i, static_cast<uint8_t>(1 + (k + i) % 4));
    r.SetJustification(i, static_cast<uint8_t>(1 + (k + i) % 3));
    r.SetLine(i, "line " + std::to_string(i) + " of " + std::to_string(k));
  }
  return r;
}

// A 7.x list of `records` records, header first, then `extra` stray bytes.
inline std::string V7List(int records, int extra = 0) {
  std::string list = V7Bytes(BlankRecord());
  for (int k = 1; k < records; ++k) list += V7Bytes(V7Label(k));
  return list + std::string(static_cast<std::size_t>(extra), 'x');
}

// A fresh folder on another file system than the current directory, so
// that a rename from here into it cannot be done; empty() when there is none.
class OtherFileSystemDir {
 public:
  OtherFileSystemDir() {
    std::string tmpl = "/dev/shm/morvconv-XXXXXX";
    if (!mkdtemp(tmpl.data())) return;
    path_ = tmpl;
    struct stat here, there;
    if (stat(".", &here) != 0 || stat(path_.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
      std::filesystem::remove_all(path_);
      path_.clear();
    }
  }
  ~OtherFileSystemDir() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  bool empty() const { return path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct ProgramRun {
  int rc;
  std::string out;
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
};

inline ProgramRun RunProgram(int (*run)(const ProgramArgs&, ConsoleOut&), const ProgramArgs& args,
                             bool terminal = false) {
  std::ostringstream os;
  int rc;
  {
    ConsoleOut out(os, terminal);
    rc = run(args, out);
  }
  return {rc, os.str()};
}

}  // namespace morv
