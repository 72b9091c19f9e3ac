#include "preview/printer_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "preview/dot_font.h"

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

// The pins of all the columns of a character.
const std::array<uint16_t, 256> kGlyphPins = [] {
  std::array<uint16_t, 256> t{};
  for (int code = 0; code < 256; ++code)
    for (uint16_t column : GlyphColumns(static_cast<uint8_t>(code))) t[static_cast<std::size_t>(code)] |= column;
  return t;
}();

class Head {
 public:
  Head(const StreamPoint& from, Kept kept, const DotSheet* sheet = nullptr)
      : s_(from.head), kept_(kept), sheet_(sheet) {}
  Paper Run(std::string_view bytes, std::size_t from, int64_t until);

 private:
  void Byte(std::string_view bytes, std::size_t& i);
  void Escape(std::string_view bytes, std::size_t& i);
  void Character(uint8_t code);
  void BitImage(std::string_view columns);
  void Initialise();
  void LabelBegins();
  // The `count` columns a byte strikes from the head's place (`pins(k)`
  // those of column k, `all_pins` those of all of them), within the
  // carriage: kept as dots in head rows or set on the sheet, and their
  // lowest pin measured.
  template <typename Pins>
  void StrikeColumns(int count, Pins pins, uint16_t all_pins);
  // A column (with pins) into the head row where the paper stands.
  void Strike(int x, uint16_t pins);
  void Advance(int dots);

  Paper paper_;
  HeadState s_;
  Kept kept_;
  const DotSheet* sheet_;
  std::size_t at_ = 0;  // the byte being played
};

Paper Head::Run(std::string_view bytes, std::size_t from, int64_t until) {
  paper_.label_tops.push_back(s_.y);
  paper_.label_starts.push_back({from, s_});
  for (at_ = from; at_ < bytes.size() && s_.y < until; ++at_) {
    const bool line_feed = bytes[at_] == '\n';
    if (s_.after_label_mark && !line_feed) LabelBegins();
    Byte(bytes, at_);
    s_.after_line_feed = line_feed;
  }
  if (s_.after_label_mark && at_ == bytes.size()) LabelBegins();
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
    case 0x0E: s_.enlarged = true; return;
    case 0x0F: s_.condensed = true; return;
    case 0x12: s_.condensed = s_.enlarged = false; return;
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
      s_.underline = next() & 1;  // 1 or '1' on, 0 or '0' off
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
    case 0x02: s_.after_label_mark = true; return;
    default: break;
  }
  ++paper_.skipped;
}

void Head::Character(uint8_t code) {
  const int step = (s_.condensed ? 1 : 2) * (s_.enlarged ? 2 : 1);
  const int cell = (s_.condensed ? 7 : 12) * (s_.enlarged ? 2 : 1);
  const std::array<uint16_t, kGlyphColumns>& glyph = GlyphColumns(code);
  const uint16_t underline = s_.underline ? kUnderlinePin : 0;
  StrikeColumns(
      cell,
      [&](int col) {
        // A condensed cell is a column wider than the glyph: its space.
        const int column = col / step;
        return static_cast<uint16_t>((column < kGlyphColumns ? glyph[static_cast<std::size_t>(column)] : 0) | underline);
      },
      static_cast<uint16_t>(kGlyphPins[code] | underline));
  Advance(cell);
}

void Head::BitImage(std::string_view columns) {
  s_.bit_image = true;
  uint8_t any = 0;
  for (char c : columns) any |= static_cast<uint8_t>(c);
  StrikeColumns(
      static_cast<int>(columns.size()),
      [&](int k) { return kImagePins[static_cast<uint8_t>(columns[static_cast<std::size_t>(k)])]; }, kImagePins[any]);
  Advance(static_cast<int>(columns.size()));
}

void Head::Initialise() {
  s_.spacing = s_.pending = kSixthInchRows;
  s_.condensed = s_.enlarged = s_.underline = false;
}

void Head::LabelBegins() {
  if (paper_.label_tops.back() != s_.y) {
    paper_.label_tops.push_back(s_.y);
    paper_.label_starts.push_back({at_, s_});
  }
  s_.after_label_mark = false;
  s_.bit_image = false;
}

template <typename Pins>
void Head::StrikeColumns(int count, Pins pins, uint16_t all_pins) {
  const int struck = std::min(count, kCarriageDots - s_.x);
  uint16_t all = 0;
  // A space, or a blank stretch of an image, strikes nothing.
  if (all_pins == 0) return;
  if (sheet_) {
    // The pins that fall inside the sheet's rows, and where the head's top
    // pin is on it.
    const DotSheet& sheet = *sheet_;
    const int64_t above = sheet.top - s_.y, room = sheet.bottom - s_.y;
    unsigned inside = (1u << kPins) - 1;
    if (above > 0) inside &= above >= kPins ? 0 : ~((1u << above) - 1);
    if (room < kPins) inside &= room <= 0 ? 0 : (1u << room) - 1;
    std::array<int64_t, kPins> pin_row{};  // where each pin's row begins on the sheet
    for (int pin = 0; pin < kPins; ++pin)
      pin_row[static_cast<std::size_t>(pin)] = (pin - above) * static_cast<int64_t>(sheet.stride);
    const int on_sheet = std::min(struck, sheet.width - s_.x);
    for (int k = 0; k < struck; ++k) {
      const uint16_t p = pins(k);
      all |= p;
      if (k >= on_sheet) continue;
      const int x = s_.x + k;
      const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
      for (unsigned set = p & inside; set != 0; set &= set - 1)
        sheet.bits[static_cast<std::size_t>(pin_row[static_cast<std::size_t>(std::countr_zero(set))] + x / 8)] |= bit;
    }
  } else if (kept_ == Kept::kDots) {
    for (int k = 0; k < struck; ++k) {
      const uint16_t p = pins(k);
      all |= p;
      if (p != 0) Strike(s_.x + k, p);
    }
  } else if (struck == count) {
    all = all_pins;
  } else {
    for (int k = 0; k < struck; ++k) all |= pins(k);
  }
  if (all != 0) paper_.lowest = std::max(paper_.lowest, s_.y + std::bit_width(all));
}

void Head::Strike(int x, uint16_t pins) {
  if (paper_.rows.empty() || paper_.rows.back().y != s_.y) {
    // A row is done when the paper moves on: what it kept in reserve goes
    // (a third of the paper's memory on a long run).
    if (!paper_.rows.empty()) paper_.rows.back().Done();
    paper_.rows.emplace_back(s_.y);
  }
  paper_.rows.back().Strike(static_cast<uint16_t>(x), pins);
}

void Head::Advance(int dots) {
  s_.x = std::min(s_.x + dots, kCarriageDots);
  paper_.width = std::max(paper_.width, s_.x);
}

}  // namespace

Paper RenderPrinterStream(std::string_view bytes, Kept kept, const StreamPoint& from, int64_t until) {
  return Head(from, kept).Run(bytes, from.at, until);
}

Paper RenderPrinterStreamOnto(std::string_view bytes, const StreamPoint& from, const DotSheet& sheet) {
  return Head(from, Kept::kMeasures, &sheet).Run(bytes, from.at, sheet.bottom);
}

}  // namespace morv
