#include "common/render/printer_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/render/dot_font.h"

namespace morv {
namespace {

constexpr uint16_t kUnderlinePin = 1u << (kPins - 1);

// A bit-image byte's pins: its bit 7 the top pin.
constexpr std::array<uint16_t, 256> kImagePins = [] {
  std::array<uint16_t, 256> t{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (int pin = 0; pin < 8; ++pin)
      if (byte & (0x80u >> pin)) t[byte] |= static_cast<uint16_t>(1u << pin);
  return t;
}();

// Pins 0 to 7 of a column as the bytes of a word, byte p 1 when pin p is
// struck: shifted by a column's place in a sheet byte and or-ed, the dots of
// eight columns come out as each pin's byte of the sheet.
constexpr std::array<uint64_t, 256> kPinBytes = [] {
  std::array<uint64_t, 256> t{};
  for (unsigned pins = 0; pins < 256; ++pins)
    for (unsigned pin = 0; pin < 8; ++pin) t[pins] |= uint64_t{(pins >> pin) & 1u} << (8 * pin);
  return t;
}();

// An 8 x 8 matrix of bits in a word, byte r its row r, bit c its column c,
// turned about its diagonal.
uint64_t Transposed(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  return x ^ t ^ (t << 28);
}

// A bit image's columns: bits 7 to 0 of each byte pins 0 to 7.
struct ImageColumns {
  std::string_view bytes;

  uint16_t operator()(int k) const { return kImagePins[static_cast<uint8_t>(bytes[static_cast<std::size_t>(k)])]; }
  // Columns k to k + 7 as the dots they strike in each pin's row, pin p's in
  // byte p with column k its bit 7, and (in `struck`) the pins they strike.
  uint64_t Rows(int k, unsigned& struck) const {
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    uint64_t columns;
    std::memcpy(&columns, bytes.data() + k, sizeof columns);
    uint64_t any = columns | columns >> 32;
    any |= any >> 16;
    struck = kImagePins[static_cast<uint8_t>(any | any >> 8)];
    return __builtin_bswap64(Transposed(__builtin_bswap64(columns)));
  }
};

// The bytes of `bytes` or-ed together.
uint8_t AnyBits(std::string_view bytes) {
  uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t eight;
    std::memcpy(&eight, bytes.data() + i, sizeof eight);
    any |= eight;
  }
  for (; i < bytes.size(); ++i) any |= static_cast<uint8_t>(bytes[i]);
  for (int half = 32; half >= 8; half /= 2) any |= any >> half;
  return static_cast<uint8_t>(any);
}

// The pins of all the columns of a character.
const std::array<uint16_t, 256> kGlyphPins = [] {
  std::array<uint16_t, 256> t{};
  for (int code = 0; code < 256; ++code)
    for (uint16_t column : GlyphColumns(static_cast<uint8_t>(code))) t[static_cast<std::size_t>(code)] |= column;
  return t;
}();

// The pins of each column of a character's cell in its mode: each glyph
// column struck 1, 2 or 4 times (condensed once, Normal twice, enlarged
// twice as often), a condensed cell a column wider than the glyph (its
// space), the ninth pin under every column where it is underlined.
class CellColumns {
 public:
  explicit CellColumns(const PrintedGlyph& g)
      : glyph_(GlyphColumns(g.code)),
        step_shift_(((g.mode & kCondensedMode) ? 0 : 1) + ((g.mode & kEnlargedMode) ? 1 : 0)),
        underline_((g.mode & kUnderlineMode) ? kUnderlinePin : 0) {}
  uint16_t operator()(int k) const {
    const int column = k >> step_shift_;
    return static_cast<uint16_t>((column < kGlyphColumns ? glyph_[static_cast<std::size_t>(column)] : 0) | underline_);
  }

 private:
  const std::array<uint16_t, kGlyphColumns>& glyph_;
  int step_shift_;
  uint16_t underline_;
};

// How many of `count` columns from `x` the carriage holds.
int StruckColumns(int x, int count) { return std::max(0, std::min(count, kCarriageDots - x)); }

class Head {
 public:
  Head(const StreamPoint& from, PaperSink* sink) : s_(from.head), sink_(sink) {}
  Paper Run(std::string_view bytes, std::size_t from, int64_t until);

 private:
  void Byte(std::string_view bytes, std::size_t& i);
  void Escape(std::string_view bytes, std::size_t& i);
  void Character(uint8_t code);
  void BitImage(std::string_view columns);
  void Initialise();
  void LabelBegins();
  // The lowest pin that the `count` columns from the head's place strike
  // within the carriage (`pins(k)` those of column k, `all_pins` those of
  // all of them), measured.
  template <typename Pins>
  void Measure(int count, Pins pins, uint16_t all_pins);
  void Advance(int dots);

  Paper paper_;
  // The line feeds since the last page start, in the order played: where
  // the next label's page may start.
  std::vector<StreamPoint> feeds_;
  HeadState s_;
  PaperSink* sink_;
  int64_t printed_end_ = 0;  // of the label being played
  std::size_t at_ = 0;       // the byte being played
};

Paper Head::Run(std::string_view bytes, std::size_t from, int64_t until) {
  paper_.label_tops.push_back(s_.y);
  paper_.label_bytes.push_back(from);
  paper_.page_starts.push_back({from, s_});
  printed_end_ = s_.y;
  for (at_ = from; at_ < bytes.size() && s_.y < until; ++at_) {
    const bool line_feed = bytes[at_] == '\n';
    if (s_.after_label_mark && !line_feed) LabelBegins();
    if (line_feed) feeds_.push_back({at_, s_});
    Byte(bytes, at_);
    s_.after_line_feed = line_feed;
  }
  if (s_.after_label_mark && at_ == bytes.size()) LabelBegins();
  paper_.printed_ends.push_back(printed_end_);
  paper_.end = s_.y;
  return std::move(paper_);
}

void Head::Byte(std::string_view bytes, std::size_t& i) {
  const auto code = static_cast<uint8_t>(bytes[i]);
  switch (code) {
    case '\r':
      if (s_.after_line_feed && s_.bit_image) LabelBegins();
      s_.x = 0;
      return;
    case '\n': s_.y += s_.spacing; return;
    case 0x0E: s_.mode |= kEnlargedMode; return;
    case 0x0F: s_.mode |= kCondensedMode; return;
    case 0x12: s_.mode &= static_cast<uint8_t>(~(kCondensedMode | kEnlargedMode)); return;
    case 0x1B: Escape(bytes, i); return;
    default: break;
  }
  if (code < 0x20 || code == 0x7F)
    ++paper_.skipped;
  else
    Character(code);
}

void Head::Escape(std::string_view bytes, std::size_t& i) {
  auto left = [&] { return bytes.size() - i - 1; };
  auto next = [&] { return static_cast<uint8_t>(bytes[++i]); };
  if (left() == 0) {
    ++paper_.skipped;
    return;
  }
  switch (next()) {
    case 'A':
      if (left() == 0) break;
      s_.pending = next();
      return;
    case '2': s_.spacing = s_.pending; return;
    case '@': Initialise(); return;
    case '-':
      if (left() == 0) break;
      // 1 or '1' on, 0 or '0' off
      s_.mode = static_cast<uint8_t>((s_.mode & ~kUnderlineMode) | ((next() & 1) ? kUnderlineMode : 0));
      return;
    case 'L': {
      if (left() < 2) break;
      std::size_t count = next();
      count += 256u * next();
      count = std::min(count, left());
      BitImage(bytes.substr(i + 1, count));
      i += count;
      return;
    }
    case 0x02:
      s_.after_label_mark = true;
      printed_end_ = std::max(printed_end_, s_.y);
      return;
    default: break;
  }
  ++paper_.skipped;
}

void Head::Character(uint8_t code) {
  const PrintedGlyph glyph{s_.y, static_cast<uint16_t>(s_.x), code, s_.mode};
  const int cell = CellDots(s_.mode);
  const uint16_t underline = (s_.mode & kUnderlineMode) ? kUnderlinePin : 0;
  Measure(cell, CellColumns(glyph), static_cast<uint16_t>(kGlyphPins[code] | underline));
  if (s_.x < kCarriageDots) {
    paper_.characters.set(code);
    if (sink_) sink_->Character(glyph);
  }
  Advance(cell);
}

void Head::BitImage(std::string_view columns) {
  s_.bit_image = true;
  // Its eight pins belong to the label, struck or not.
  printed_end_ = std::max<int64_t>(printed_end_, s_.y + 8);
  const ImageColumns image{columns};
  Measure(static_cast<int>(columns.size()), image, kImagePins[AnyBits(columns)]);
  const int struck = StruckColumns(s_.x, static_cast<int>(columns.size()));
  if (sink_ && struck > 0)
    sink_->Image(ImageStrip{s_.y, static_cast<uint16_t>(s_.x), columns.substr(0, static_cast<std::size_t>(struck))});
  Advance(static_cast<int>(columns.size()));
}

void Head::Initialise() {
  s_.spacing = s_.pending = kSixthInchRows;
  s_.mode = 0;
}

void Head::LabelBegins() {
  if (paper_.label_tops.back() != s_.y) {
    paper_.printed_ends.push_back(printed_end_);
    printed_end_ = s_.y;
    paper_.label_tops.push_back(s_.y);
    paper_.label_bytes.push_back(at_);
    // Dots struck with the head at y reach down to y + 8: from the last line
    // feed with the head a head's height above the top, nothing struck
    // before reaches the page. Those before it are no later label's start.
    auto start = std::find_if(feeds_.rbegin(), feeds_.rend(),
                              [&](const StreamPoint& p) { return p.head.y <= s_.y - kPins; });
    if (start == feeds_.rend()) {
      paper_.page_starts.push_back(paper_.page_starts.back());
    } else {
      paper_.page_starts.push_back(*start);
      feeds_.erase(feeds_.begin(), start.base() - 1);
    }
  }
  s_.after_label_mark = false;
  s_.bit_image = false;
}

template <typename Pins>
void Head::Measure(int count, Pins pins, uint16_t all_pins) {
  // A space, or a blank stretch of an image, strikes nothing.
  if (all_pins == 0) return;
  const int struck = StruckColumns(s_.x, count);
  uint16_t all = all_pins;
  if (struck < count) {
    all = 0;
    for (int k = 0; k < struck; ++k) all |= pins(k);
  }
  if (all == 0) return;
  const int64_t lowest = s_.y + std::bit_width(all);
  paper_.lowest = std::max(paper_.lowest, lowest);
  printed_end_ = std::max(printed_end_, lowest);
}

void Head::Advance(int dots) {
  s_.x = std::min(s_.x + dots, kCarriageDots);
  paper_.width = std::max(paper_.width, s_.x);
}

// The dots kept in head rows, as Kept::kDots keeps them.
class RowKeeper : public PaperSink {
 public:
  void Character(const PrintedGlyph& g) override { Strike(g.y, g.x, CellDots(g.mode), CellColumns(g)); }
  void Image(const ImageStrip& s) override {
    Strike(s.y, s.x, static_cast<int>(s.columns.size()), ImageColumns{s.columns});
  }
  std::vector<HeadRow> Rows() {
    if (!rows_.empty()) rows_.back().Done();
    return std::move(rows_);
  }

 private:
  template <typename Pins>
  void Strike(int64_t y, int x, int count, Pins pins) {
    const int struck = StruckColumns(x, count);
    for (int k = 0; k < struck; ++k) {
      const uint16_t p = pins(k);
      if (p == 0) continue;
      if (rows_.empty() || rows_.back().y != y) {
        // A row is done when the paper moves on: what it kept in reserve
        // goes (a third of the paper's memory on a long run).
        if (!rows_.empty()) rows_.back().Done();
        rows_.emplace_back(y);
      }
      rows_.back().Strike(static_cast<uint16_t>(x + k), p);
    }
  }

  std::vector<HeadRow> rows_;
};

// The dots struck straight onto a sheet's bitmap, eight columns' pins
// gathered into each byte of the sheet.
class SheetStriker : public PaperSink {
 public:
  explicit SheetStriker(const DotSheet& sheet) : sheet_(sheet) {}
  void Character(const PrintedGlyph& g) override {
    if (kGlyphPins[g.code] != 0 || (g.mode & kUnderlineMode)) Strike(g.y, g.x, CellDots(g.mode), CellColumns(g));
  }
  void Image(const ImageStrip& s) override {
    if (AnyBits(s.columns) != 0) Strike(s.y, s.x, static_cast<int>(s.columns.size()), ImageColumns{s.columns});
  }

 private:
  template <typename Pins>
  void Strike(int64_t y, int x0, int count, Pins pins);

  const DotSheet& sheet_;
};

template <typename Pins>
void SheetStriker::Strike(int64_t y, int x0, int count, Pins pins) {
  // The pins that fall inside the sheet's rows: none while the head is above
  // or below it (the label before a page's, played for what it hangs over).
  const int64_t room = sheet_.bottom - y, above = sheet_.top - y;
  unsigned inside = (1u << kPins) - 1;
  if (above > 0) inside &= above >= kPins ? 0 : ~((1u << above) - 1);
  if (room < kPins) inside &= room <= 0 ? 0 : (1u << room) - 1;
  if (inside == 0) return;
  std::array<int64_t, kPins> pin_row{};  // where each pin's row begins on the sheet
  for (int pin = 0; pin < kPins; ++pin)
    pin_row[static_cast<std::size_t>(pin)] = (pin - above) * static_cast<int64_t>(sheet_.stride);
  const int on_sheet = std::max(0, std::min(StruckColumns(x0, count), sheet_.width - x0));
  for (int k = 0; k < on_sheet;) {
    // The columns that fall on one byte of the sheet, each pin's dots of
    // them gathered into a byte: pins 0 to 7 in the bytes of `low`.
    const int first_x = x0 + k;
    int shift = 7 - first_x % 8;
    const int end = std::min(on_sheet, k + shift + 1);
    uint64_t low = 0;
    unsigned bottom = 0, struck_here = 0;
    // Eight image columns on a byte of their own at once.
    if constexpr (requires { pins.Rows(k, struck_here); }) {
      if (shift == 7 && end - k == 8) {
        low = pins.Rows(k, struck_here);
        k = end;
      }
    }
    for (; k < end; ++k, --shift) {
      const uint16_t p = pins(k);
      struck_here |= p;
      low |= kPinBytes[p & 0xFFu] << shift;
      bottom |= ((p >> 8) & 1u) << shift;
    }
    if ((struck_here & inside) == 0) continue;
    uint8_t* column = sheet_.bits + first_x / 8;
    for (unsigned pin = 0; pin < 8; ++pin) {
      const auto row = static_cast<uint8_t>(low >> (8 * pin));
      if (row != 0 && (inside >> pin & 1u)) column[pin_row[pin]] |= row;
    }
    if (bottom != 0 && (inside >> 8 & 1u)) column[pin_row[8]] |= static_cast<uint8_t>(bottom);
  }
}

// The characters and bit images of a page's rows, as the text look draws them.
class MarksKeeper : public PaperSink {
 public:
  MarksKeeper(int64_t top, int64_t bottom) : top_(top), bottom_(bottom) {}
  void Character(const PrintedGlyph& g) override {
    if (g.y >= top_ && g.y < bottom_) marks.glyphs.push_back(g);
  }
  void Image(const ImageStrip& s) override {
    if (s.y + 8 > top_ && s.y < bottom_ && AnyBits(s.columns) != 0) marks.images.push_back(s);
  }

  PrintedMarks marks;

 private:
  int64_t top_, bottom_;
};

}  // namespace

Paper PlayPrinterStream(std::string_view bytes, const StreamPoint& from, int64_t until, PaperSink* sink) {
  return Head(from, sink).Run(bytes, from.at, until);
}

Paper RenderPrinterStream(std::string_view bytes, Kept kept, const StreamPoint& from, int64_t until) {
  if (kept == Kept::kMeasures) return PlayPrinterStream(bytes, from, until, nullptr);
  RowKeeper rows;
  Paper paper = PlayPrinterStream(bytes, from, until, &rows);
  paper.rows = rows.Rows();
  return paper;
}

Paper RenderPrinterStreamOnto(std::string_view bytes, const StreamPoint& from, const DotSheet& sheet) {
  SheetStriker striker(sheet);
  return PlayPrinterStream(bytes, from, sheet.bottom, &striker);
}

PrintedMarks PlayMarks(std::string_view bytes, const StreamPoint& from, int64_t top, int64_t bottom) {
  MarksKeeper keeper(top, bottom);
  PlayPrinterStream(bytes, from, bottom, &keeper);
  return std::move(keeper.marks);
}

void StrikeImages(const std::vector<ImageStrip>& images, const DotSheet& sheet) {
  SheetStriker striker(sheet);
  for (const ImageStrip& strip : images) striker.Image(strip);
}

}  // namespace morv
