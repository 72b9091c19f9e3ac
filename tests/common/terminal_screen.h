// What a terminal shows for bytes a program wrote: the characters of each
// cell and the colours they were written in. Knows cursor placing (CUP,
// home), clearing the screen and the line, SGR colours (30-37, 90-97, their
// backgrounds, reverse) and the line-drawing set (ESC ( 0, ESC ( B), whose
// letters it shows as the characters they stand for; every other sequence
// is skipped.
//
//   TerminalScreen screen(80, 25);
//   screen.Feed(bytes);
//   EXPECT_EQ(screen.Row(3).find("Press <- Last"), 54u);  // in columns from 0
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

class TerminalScreen {
 public:
  struct Cell {
    std::string ch = " ";  // UTF-8
    int fg = 7, bg = 0;    // ANSI colour numbers, 0 to 15
  };

  TerminalScreen(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {}

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
        if (end < bytes.size()) Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (b == 0x1B && i + 2 < bytes.size() && bytes[i + 1] == '(') {
        line_drawing_ = bytes[i + 2] == '0';
        i += 3;
      } else if (b == 0x1B) {
        // Other escapes, string sequences to their end: skipped.
        const bool string = i + 1 < bytes.size() && (bytes[i + 1] == 'P' || bytes[i + 1] == '_' || bytes[i + 1] == ']');
        const std::size_t end = bytes.find("\x1B\\", i + 1);
        i = !string ? i + 2 : end == std::string_view::npos ? bytes.size() : end + 2;
      } else if (b == 0x0E || b == 0x0F) {
        line_drawing_ = b == 0x0E;
        ++i;
      } else if (b < 0x20) {
        ++i;
      } else {
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        Put(line_drawing_ && n == 1 ? LineDrawn(static_cast<char>(b)) : std::string(bytes.substr(i, n)));
        i += n;
      }
    }
  }

  const Cell& At(int col, int row) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
  // Row `row` (from 0) as UTF-8 text, a cell a character; Find gives the
  // column (from 0) of `text` in it, or -1.
  std::string Row(int row) const {
    std::string out;
    for (int c = 0; c < cols_; ++c) out += At(c, row).ch;
    return out;
  }
  int Find(int row, std::string_view text) const {
    for (int c = 0; c < cols_; ++c) {
      std::string from;
      for (int k = c; k < cols_; ++k) from += At(k, row).ch;
      if (from.rfind(text, 0) == 0) return c;
    }
    return -1;
  }
  // The first row (from 0) holding `text`, or -1.
  int RowOf(std::string_view text) const {
    for (int r = 0; r < rows_; ++r)
      if (Find(r, text) >= 0) return r;
    return -1;
  }

 private:
  static std::string LineDrawn(char letter) {
    switch (letter) {
      case 'a': return "\u2592";
      case '0': return "\u2588";
      case 'q': return "\u2500";
      case 'x': return "\u2502";
      case 'l': return "\u250C";
      case 'k': return "\u2510";
      case 'm': return "\u2514";
      case 'j': return "\u2518";
      case 't': return "\u251C";
      case 'u': return "\u2524";
      case 'w': return "\u252C";
      case 'v': return "\u2534";
      case 'n': return "\u253C";
      default: return std::string(1, letter);
    }
  }

  void Put(std::string ch) {
    if (col_ >= cols_ || row_ >= rows_) return;
    Cell& cell = cells_[static_cast<std::size_t>(row_ * cols_ + col_)];
    cell.ch = std::move(ch);
    cell.fg = reverse_ ? bg_ : fg_;
    cell.bg = reverse_ ? fg_ : bg_;
    ++col_;
  }

  std::vector<int> Params(std::string_view p) const {
    std::vector<int> out;
    int v = 0;
    bool any = false;
    for (char c : p) {
      if (c == ';') {
        out.push_back(any ? v : 0);
        v = 0;
        any = false;
      } else if (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        any = true;
      }
    }
    out.push_back(any ? v : 0);
    return out;
  }

  void Csi(std::string_view params, char final) {
    const std::vector<int> p = Params(params);
    if (final == 'H') {
      row_ = std::max(1, p[0]) - 1;
      col_ = p.size() > 1 ? std::max(1, p[1]) - 1 : 0;
    } else if (final == 'J' && p[0] == 2) {
      for (Cell& c : cells_) c = {" ", fg_, bg_};
    } else if (final == 'K') {
      for (int c = col_; c < cols_ && row_ < rows_; ++c)
        cells_[static_cast<std::size_t>(row_ * cols_ + c)] = {" ", fg_, bg_};
    } else if (final == 'm') {
      for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) fg_ = 7, bg_ = 0, reverse_ = false;
        else if (v == 7) reverse_ = true;
        else if (v >= 30 && v <= 37) fg_ = v - 30;
        else if (v >= 90 && v <= 97) fg_ = v - 90 + 8;
        else if (v >= 40 && v <= 47) bg_ = v - 40;
        else if (v >= 100 && v <= 107) bg_ = v - 100 + 8;
        else if ((v == 38 || v == 48) && i + 1 < p.size()) i += p[i + 1] == 5 ? 2 : 4;  // 256 or direct: skipped
      }
    }
  }

  int cols_, rows_;
  std::vector<Cell> cells_;
  int col_ = 0, row_ = 0, fg_ = 7, bg_ = 0;
  bool reverse_ = false, line_drawing_ = false;
};

}  // namespace morv
