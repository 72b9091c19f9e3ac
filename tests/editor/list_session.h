// What the tests of programs sharing a list use: the lists written record by
// record, their names read back, and morvek run on a pseudo-terminal with
// the keys a terminal sends.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/list/list_file.h"
#include "tests/common/file_contents.h"
#include "tests/terminal/pty_session.h"

namespace morv {

// As xterm sends them.
constexpr const char* kF2Key = "\x1b[12~";
constexpr const char* kF5Key = "\x1b[15~";
constexpr const char* kF9Key = "\x1b[20~";
constexpr const char* kF10Key = "\x1b[21~";
constexpr const char* kRightKey = "\x1b[C";

inline LabelRecord NamedLabel(const std::string& name) {
  LabelRecord r = BlankRecord();
  r.SetName(name + std::string(kNameMax - name.size(), ' '));
  r.SetLine(1, name + " line");
  return r;
}

// `path`: a header (format version 8), the labels, free slots up to
// `records` records in all.
inline void WriteListFile(const std::filesystem::path& path, const std::vector<std::string>& labels,
                          int records = 8) {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::vector<LabelRecord> list{header};
  for (const std::string& n : labels) list.push_back(NamedLabel(n));
  while (static_cast<int>(list.size()) < records) list.push_back(BlankRecord());
  std::ofstream f(path, std::ios::binary);
  for (const LabelRecord& r : list) f.write(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
}

// MORVEK.LST with settings that skip the setup screen (NextLabel 0, no
// sound), and WORK.LST with `labels`.
inline void WriteWorkLists(const std::filesystem::path& dir, const std::vector<std::string>& labels,
                           int records = 8) {
  WriteListFile(dir / "MORVEK.LST", {}, 2);
  std::fstream settings(dir / "MORVEK.LST", std::ios::in | std::ios::out | std::ios::binary);
  const char bytes[] = {0, 1, 0, 0, 0, 1, 1, 1, 8, 0};
  settings.seekp(1);
  settings.write(bytes, sizeof bytes);
  settings.close();
  WriteListFile(dir / "WORK.LST", labels, records);
}

// The trimmed names of records 1, 2 ... up to the first free slot.
inline std::vector<std::string> ListNames(const std::filesystem::path& list) {
  const std::vector<uint8_t> bytes = FileBytes(list);
  std::vector<std::string> names;
  for (std::size_t k = 1; (k + 1) * kRecordSize <= bytes.size(); ++k) {
    LabelRecord r;
    std::copy_n(bytes.begin() + static_cast<long>(k * kRecordSize), kRecordSize, r.bytes.begin());
    if (IsFreeSlot(r)) break;
    names.push_back(TrimSpaces(r.Name()));
  }
  return names;
}

// A label saved as morvek saves it (its name padded to 20) somewhere in the
// list: quick enough to be asked again and again while another process works.
inline bool ListHolds(const std::filesystem::path& list, const std::string& name) {
  return FileText(list).find('\x14' + name + std::string(kNameMax - name.size(), ' ')) != std::string::npos;
}

// morvek with `args` in `dir`, printing into OUT.PRN there.
inline std::unique_ptr<PtySession> MorvekOnPty(const std::filesystem::path& dir, const std::string& args) {
  return std::make_unique<PtySession>(
      "exec " MORV_BIN_DIR "/morvek " + args,
      PtyOptions{.dir = dir.string(),
                 .env = {{"TERM", "xterm-256color"},
                         {"MORVEK_SOUND", "off"},
                         {"MORVEK_PRINTER", "file:" + (dir / "OUT.PRN").string()}}});
}

// F9, S and the name: typed at once, as a user typing ahead.
inline std::string SaveKeys(const std::string& name) { return std::string(kF9Key) + "s" + name + "\r"; }

}  // namespace morv
