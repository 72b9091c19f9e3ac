// Paper as a 9-pin dot-matrix printer leaves it: dots 1/120 inch apart
// across (a double-density bit image), 1/72 inch down (the pins).
#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morv {

constexpr int kDotsAcross = 120;  // per inch
constexpr int kDotsDown = 72;     // per inch
constexpr int kPins = 9;
// The head travels 8 inches; nothing is printed beyond.
constexpr int kCarriageDots = 8 * kDotsAcross;

// Paper drawn at its true proportions (PNG files, the terminal, pictures
// shown as they print): 360 pixels per inch, a dot 3 pixels across, 5 down.
constexpr int kPixelsPerInch = 360;
constexpr int kPixelsAcross = kPixelsPerInch / kDotsAcross;  // per dot
constexpr int kPixelsDown = kPixelsPerInch / kDotsDown;

// One column the head struck: bit p of `pins` is a dot p rows below the top pin.
struct DotColumn {
  uint16_t x;
  uint16_t pins;
};

// What the head struck while the paper stood at `y` (rows from its start),
// its columns in the order struck. They are kept as runs of neighbouring
// columns: a bit image strikes every column of its pass, so a column costs
// little more than its pins (half the memory of a column with its place).
struct HeadRow {
  explicit HeadRow(int64_t row) : y(row) {}

  int64_t y;

  void Strike(uint16_t x, uint16_t pins) {
    if (runs_.empty() || x != runs_.back().x + runs_.back().count) runs_.push_back({x, 0});
    ++runs_.back().count;
    pins_.push_back(pins);
  }
  // Gives back what the row keeps in reserve, once no more is struck.
  void Done() {
    runs_.shrink_to_fit();
    pins_.shrink_to_fit();
  }
  // f(DotColumn) for each column struck.
  template <typename F>
  void ForEachColumn(F f) const {
    std::size_t k = 0;
    for (const Run& run : runs_)
      for (uint16_t i = 0; i < run.count; ++i) f(DotColumn{static_cast<uint16_t>(run.x + i), pins_[k++]});
  }

 private:
  struct Run {
    uint16_t x, count;
  };
  std::vector<Run> runs_;
  std::vector<uint16_t> pins_;
};

constexpr int kSixthInchRows = 12;  // the line spacing after an initialise

// The print modes a character is struck in.
constexpr uint8_t kCondensedMode = 1, kEnlargedMode = 2, kUnderlineMode = 4;

// How many dots across a character takes in `mode`: 12 Normal (10 per
// inch), 7 condensed (17.14), twice as many enlarged.
constexpr int CellDots(uint8_t mode) { return ((mode & kCondensedMode) ? 7 : 12) * ((mode & kEnlargedMode) ? 2 : 1); }

// A character as the head printed it: where the head stood when it began
// it, the code and the mode.
struct PrintedGlyph {
  int64_t y;
  uint16_t x;
  uint8_t code, mode;
};

// The columns of a bit image as the head struck them from `x` (those past
// the carriage's end left off), each byte's bit 7 the top pin.
struct ImageStrip {
  int64_t y;
  uint16_t x;
  std::string_view columns;
};

// How the printer is set and where its head stands between two bytes.
struct HeadState {
  int64_t y = 0;
  int x = 0;
  int spacing = kSixthInchRows, pending = kSixthInchRows;
  uint8_t mode = 0;  // kCondensedMode, kEnlargedMode, kUnderlineMode
  bool after_label_mark = false;  // in the line feeds after it
  bool bit_image = false;         // in this label
  bool after_line_feed = false;
};

// A place in the bytes, and the printer as it stood there: the stream can
// be played on from it.
struct StreamPoint {
  std::size_t at = 0;
  HeadState head;
};

struct Paper {
  std::vector<HeadRow> rows;              // in the order of y
  std::vector<int64_t> label_tops;  // where each label begins, the first where the play began
  std::vector<std::size_t> label_bytes;  // the byte each label begins at
  // For each label top, the row below what the label printed: its lines
  // down to its label mark, its bit images' eight pins, its lowest dot;
  // the feed to the next label left out.
  std::vector<int64_t> printed_ends;
  // For each label top, where a play of its page may begin: the last line
  // feed from which nothing struck before reaches down to the top (the
  // play's own start for the first).
  std::vector<StreamPoint> page_starts;
  int64_t end = 0;                        // where the paper stands after the last code played
  int64_t lowest = 0;                     // the row below the lowest dot
  int width = 0;                          // the furthest column the head reached
  int skipped = 0;                        // codes the printer does not know
  std::bitset<256> characters;            // the codes printed as characters
};

}  // namespace morv
