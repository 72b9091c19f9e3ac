// A dot-matrix printer reduced to what decides where text lands: the line
// spacing, in IBM or Epson mode, and the bytes a bit image takes as dots.
//   IBM:   ESC A n sets n/72 inch for ESC 2 to put into effect.
//   Epson: ESC A n sets n/72 inch at once; ESC 2 sets 1/6 inch.
// ESC @ and the initialise pulse (at byte positions `pulses`) set 1/6 inch
// and end any command; ESC L n1 n2 takes n1 + 256 n2 bytes as dots.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace morv {

enum class PrinterMode { kIbm, kEpson };

struct SpacingPlay {
  std::vector<int> feeds;          // each line feed's advance, in 1/72 inch
  std::vector<std::string> lines;  // the text struck before each carriage return, trimmed (not empty ones)
};

inline SpacingPlay PlaySpacing(const std::string& bytes, PrinterMode mode, const std::vector<std::size_t>& pulses = {}) {
  SpacingPlay play;
  int spacing = 12, pending = 12;
  std::size_t dots = 0;  // bytes still to be taken as dots
  std::string text;
  auto at = [&](std::size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (std::find(pulses.begin(), pulses.end(), i) != pulses.end()) spacing = pending = 12, dots = 0;
    const uint8_t b = at(i);
    if (dots > 0) {
      --dots;
      continue;
    }
    if (b == '\r' || b == '\n') {
      const std::size_t b0 = text.find_first_not_of(' '), b1 = text.find_last_not_of(' ');
      if (b0 != std::string::npos) play.lines.push_back(text.substr(b0, b1 - b0 + 1));
      text.clear();
      if (b == '\n') play.feeds.push_back(spacing);
      continue;
    }
    if (b >= 0x20) text += static_cast<char>(b);
    if (b != 0x1B) continue;
    const uint8_t code = at(++i);
    if (code == 'A') {
      pending = at(++i);
      if (mode == PrinterMode::kEpson) spacing = pending;
    }
    if (code == '2') spacing = mode == PrinterMode::kIbm ? pending : 12;
    if (code == '@') spacing = pending = 12;
    if (code == '-') ++i;
    if (code == 'L') {
      dots = at(i + 1) + 256u * at(i + 2);
      i += 2;
    }
  }
  return play;
}

inline std::vector<int> Feeds(int count, int spacing) { return std::vector<int>(static_cast<std::size_t>(count), spacing); }

}  // namespace morv
