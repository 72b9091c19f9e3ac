// The list formats as their tables describe them, written out here apart
// from the programs' own code: the list harnesses compare what a program
// made of a list with what these tables say it holds, so a wrong offset, a
// wrong length rule or a wrong translation is a finding.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace morv::model {

// A field of a record. A text field is a length byte and its characters,
// of which the length byte counts at most `max`; any other field is bytes.
struct Field {
  int offset, width, max = 0;
};

// Version 8: records of 894 bytes, record 0 the header, labels from record
// 1 up to the first free slot. Version 7: the first 316 bytes of each.
constexpr int kV8Size = 894, kV7Size = 316;
constexpr int kLines = 5;
constexpr int kMaxLabels = 1000;
constexpr Field kName{0, 21, 20};
constexpr Field kModes{21, 5};
constexpr Field kJustifications{26, 5};
constexpr Field kLine[kLines] = {{31, 57, 56}, {88, 57, 56}, {145, 57, 56}, {202, 57, 56}, {259, 57, 56}};
constexpr Field kPicture{316, 577};
constexpr Field kFlag{893, 1};
constexpr int kVersionByte = 9;
constexpr uint8_t kVersion8 = 8;
// What a version 7 record holds, at the same places as in version 8.
constexpr Field kV7Fields[] = {kName, kModes, kJustifications, kLine[0], kLine[1], kLine[2], kLine[3], kLine[4]};
// Version 7 lists as morvlift writes them, and the smallest morvstep takes.
constexpr int kV7ListRecords = 1001;

// Version 6: 500 records of 330 plain characters, no header.
constexpr int kV6Size = 330, kV6Labels = 500;
constexpr Field kV6Name{0, 39};
// Line i's mode digit and its 56 characters.
struct V6Line {
  int digit, text;
};
constexpr V6Line kV6Line[kLines] = {{40, 41}, {98, 99}, {156, 157}, {214, 215}, {272, 273}};
constexpr int kV6Text = 56;
// The modes the digits stand for; any other byte is mode 0.
constexpr std::pair<char, uint8_t> kModeDigits[] = {{'1', 4}, {'2', 2}, {'3', 3}, {'4', 1}};

inline uint8_t Byte(std::string_view record, int at) { return static_cast<uint8_t>(record[static_cast<std::size_t>(at)]); }

// The characters of a text field that its length byte counts.
inline std::string_view Text(std::string_view record, Field f) {
  return record.substr(static_cast<std::size_t>(f.offset) + 1, std::min<int>(Byte(record, f.offset), f.max));
}

inline std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A text field written whole: its length byte, the text, spaces after.
inline void PutText(std::string& record, Field f, std::string_view text) {
  record[static_cast<std::size_t>(f.offset)] = static_cast<char>(text.size());
  record.replace(static_cast<std::size_t>(f.offset) + 1, static_cast<std::size_t>(f.width) - 1,
                 std::string(text) + std::string(static_cast<std::size_t>(f.width) - 1 - text.size(), ' '));
}

// Record k of a list of `size`-byte records; empty past the last whole one.
inline std::string_view Record(std::string_view list, int k, int size = kV8Size) {
  const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(size);
  return at + static_cast<std::size_t>(size) <= list.size() ? list.substr(at, static_cast<std::size_t>(size))
                                                            : std::string_view();
}

inline bool FreeSlot(std::string_view record) { return Trimmed(Text(record, kName)).empty(); }

// The labels of a version 8 list: whole records from 1, up to the first
// free slot, at most `limit`.
inline int LabelCount(std::string_view list, int limit = kMaxLabels) {
  int n = 0;
  while (n < limit && !Record(list, n + 1).empty() && !FreeSlot(Record(list, n + 1))) ++n;
  return n;
}

// The record morvek writes into every slot of a new list: a name of 20
// spaces, modes and justifications 1, lines of 56 spaces, no picture.
inline std::string Blank() {
  std::string r(kV8Size, '\0');
  PutText(r, kName, std::string(20, ' '));
  for (int i = 0; i < kLines; ++i) {
    r[static_cast<std::size_t>(kModes.offset + i)] = 1;
    r[static_cast<std::size_t>(kJustifications.offset + i)] = 1;
    PutText(r, kLine[i], std::string(56, ' '));
  }
  return r;
}

// A version 7 record as version 8: every field where it stood, lengths
// over a field's maximum cut to it, no picture and the graphic flag 0.
inline std::string Stepped(std::string_view v7) {
  std::string r(kV8Size, '\0');
  for (Field f : kV7Fields) {
    r.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width), v7.substr(f.offset, f.width));
    if (f.max) r[static_cast<std::size_t>(f.offset)] = static_cast<char>(std::min<int>(Byte(v7, f.offset), f.max));
  }
  return r;
}

// A version 6 record as version 7 (316 bytes): the name without its spaces
// at both ends, cut to 20, a blank name 20 spaces; the modes by their
// digits; a line that begins with a space centred, without its leading
// spaces, any other left as it stands. Fields end in spaces.
inline std::string Lifted(std::string_view v6) {
  std::string r = Blank().substr(0, kV7Size);
  std::string_view name = v6.substr(kV6Name.offset, kV6Name.width);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  name = Trimmed(name.substr(0, 20));
  PutText(r, kName, name.empty() ? std::string(20, ' ') : std::string(name));
  for (int i = 0; i < kLines; ++i) {
    uint8_t mode = 0;
    for (auto [digit, m] : kModeDigits)
      if (v6[static_cast<std::size_t>(kV6Line[i].digit)] == digit) mode = m;
    r[static_cast<std::size_t>(kModes.offset + i)] = static_cast<char>(mode);
    std::string_view text = v6.substr(static_cast<std::size_t>(kV6Line[i].text), kV6Text);
    const bool centred = text.front() == ' ';
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    r[static_cast<std::size_t>(kJustifications.offset + i)] = centred ? 2 : 1;
    PutText(r, kLine[i], text);
  }
  return r;
}

// The line layout: how many characters a line holds, and in which screen
// column its field starts, by mode 1 to 4, without and with a picture.
constexpr int kFieldWidth[2][5] = {{0, 34, 56, 34, 17}, {0, 19, 32, 19, 9}};
constexpr int kFieldStart[2][5] = {{0, 27, 16, 27, 35}, {0, 36, 29, 36, 41}};
// A mode byte outside 1 to 4 is laid out as Normal.
inline int LaidOutMode(uint8_t mode) { return mode >= 1 && mode <= 4 ? mode : 1; }

// A trimmed text in a field of `width` by its justification: left, centred
// (a longer text keeps its middle), right; any other stays as it is.
inline std::string Aligned(std::string_view text, uint8_t justification, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (justification < 1 || justification > 3) return std::string(text);
  if (text.size() > w) return std::string(text.substr(justification == 2 ? (text.size() - w) / 2 : 0, w));
  const std::size_t before = justification == 1 ? 0 : justification == 2 ? (w - text.size()) / 2 : w - text.size();
  return std::string(before, ' ') + std::string(text) + std::string(w - before - text.size(), ' ');
}

}  // namespace morv::model
