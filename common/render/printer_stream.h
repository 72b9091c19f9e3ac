// A printer byte stream played on a 9-pin printer in IBM-compatible mode:
//   CR, LF (by the line spacing), SO enlarged (5 cpi), SI condensed
//   (17.14 cpi), DC2 both off, ESC - n underline, ESC A n spacing of n/72
//   inch to come, ESC 2 puts it into effect, ESC @ initialise, ESC L n1 n2
//   bit image of n1 + 256 n2 columns at 1/120 inch (bit 7 the top pin),
//   ESC 02h the label mark; bytes from 20h (but 7Fh) print as code page 437
//   characters, Normal at 10 per inch. Any other code is skipped and counted.
//
// Where labels begin: after the line feeds that follow a label mark, and,
// for labels with a bit image, at a carriage return right after a line feed
// (a picture's closing feed; its passes end in CR LF and begin otherwise).
//
// A play tells what the head puts on the paper as it goes: each character
// with its mode and place, each bit image with its columns. Drawn as the
// printer's dots or as text in an outline font, both looks come from the
// same play.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "common/render/paper.h"

namespace morv {

// Told of each character and bit image as it is struck.
class PaperSink {
 public:
  virtual ~PaperSink() = default;
  virtual void Character(const PrintedGlyph& glyph) = 0;
  virtual void Image(const ImageStrip& strip) = 0;
};

// The paper's measures (no dots) the bytes make, played from `from` (the
// start) until the paper stands at `until` or below, where no more dots
// can fall above it; `sink` (if any) told of what is struck.
Paper PlayPrinterStream(std::string_view bytes, const StreamPoint& from, int64_t until, PaperSink* sink);

// What a play keeps: the dots struck, or only the paper's measures (its
// labels and where they begin, how far and low the dots went, the codes
// skipped), which take no memory for the dots.
enum class Kept { kDots, kMeasures };

// The paper the bytes make, played as PlayPrinterStream plays them.
Paper RenderPrinterStream(std::string_view bytes, Kept kept = Kept::kDots, const StreamPoint& from = {},
                          int64_t until = std::numeric_limits<int64_t>::max());

// A bitmap the dots of rows [top, bottom) are struck into: `width` dots
// across, `stride` bytes a row, the most significant bit the leftmost dot.
struct DotSheet {
  int64_t top = 0, bottom = 0;
  int width = 0;
  std::size_t stride = 0;
  uint8_t* bits = nullptr;
};

// The same play until the paper stands at `sheet.bottom`, each dot that
// falls on the sheet set in it: the paper keeps only its measures.
Paper RenderPrinterStreamOnto(std::string_view bytes, const StreamPoint& from, const DotSheet& sheet);

// What a play put on rows [top, bottom): the characters the head struck
// there, and the bit images whose dots reach into them, in the order struck.
struct PrintedMarks {
  std::vector<PrintedGlyph> glyphs;
  std::vector<ImageStrip> images;
};

PrintedMarks PlayMarks(std::string_view bytes, const StreamPoint& from, int64_t top, int64_t bottom);

// The dots of bit images struck onto `sheet` as a play strikes them.
void StrikeImages(const std::vector<ImageStrip>& images, const DotSheet& sheet);

}  // namespace morv
