#include "preview/printer_stream.h"

#include <algorithm>
#include <cstdint>

#include "preview/dot_font.h"

namespace morv {
namespace {

constexpr int kSixthInch = 12;
constexpr uint16_t kUnderlinePin = 1u << (kPins - 1);

class Head {
 public:
  Paper Play(std::string_view bytes);

 private:
  void Byte(std::string_view bytes, std::size_t& i);
  void Escape(std::string_view bytes, std::size_t& i);
  void Character(uint8_t code);
  void BitImage(std::string_view columns);
  void Initialise();
  void LabelBegins();
  void Strike(int x, uint16_t pins);
  void Advance(int dots);

  Paper paper_;
  int64_t y_ = 0;
  int x_ = 0;
  int spacing_ = kSixthInch, pending_ = kSixthInch;
  bool condensed_ = false, enlarged_ = false, underline_ = false;
  bool after_label_mark_ = false;  // in the line feeds after it
  bool bit_image_ = false;         // in this label
  bool after_line_feed_ = false;
};

Paper Head::Play(std::string_view bytes) {
  paper_.label_tops.push_back(0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool line_feed = bytes[i] == '\n';
    if (after_label_mark_ && !line_feed) LabelBegins();
    Byte(bytes, i);
    after_line_feed_ = line_feed;
  }
  if (after_label_mark_) LabelBegins();
  paper_.end = y_;
  return std::move(paper_);
}

void Head::Byte(std::string_view bytes, std::size_t& i) {
  const auto code = static_cast<uint8_t>(bytes[i]);
  switch (code) {
    case '\r':
      if (after_line_feed_ && bit_image_) LabelBegins();
      x_ = 0;
      return;
    case '\n': y_ += spacing_; return;
    case 0x0E: enlarged_ = true; return;
    case 0x0F: condensed_ = true; return;
    case 0x12: condensed_ = enlarged_ = false; return;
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
      pending_ = next();
      return;
    case '2': spacing_ = pending_; return;
    case '@': Initialise(); return;
    case '-':
      if (left() == 0) break;
      underline_ = next() & 1;  // 1 or '1' on, 0 or '0' off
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
    case 0x02: after_label_mark_ = true; return;
    default: break;
  }
  ++paper_.skipped;
}

void Head::Character(uint8_t code) {
  const int step = (condensed_ ? 1 : 2) * (enlarged_ ? 2 : 1);
  const int cell = (condensed_ ? 7 : 12) * (enlarged_ ? 2 : 1);
  for (int col = 0; col < cell; ++col) {
    uint16_t pins = GlyphColumn(code, col / step);
    if (underline_) pins |= kUnderlinePin;
    Strike(x_ + col, pins);
  }
  Advance(cell);
}

void Head::BitImage(std::string_view columns) {
  bit_image_ = true;
  for (char c : columns) {
    const auto byte = static_cast<uint8_t>(c);
    uint16_t pins = 0;
    for (int pin = 0; pin < 8; ++pin)
      if (byte & (0x80 >> pin)) pins |= static_cast<uint16_t>(1u << pin);
    Strike(x_, pins);
    Advance(1);
  }
}

void Head::Initialise() {
  spacing_ = pending_ = kSixthInch;
  condensed_ = enlarged_ = underline_ = false;
}

void Head::LabelBegins() {
  after_label_mark_ = false;
  bit_image_ = false;
  if (paper_.label_tops.back() != y_) paper_.label_tops.push_back(y_);
}

void Head::Strike(int x, uint16_t pins) {
  if (pins == 0 || x >= kCarriageDots) return;
  if (paper_.rows.empty() || paper_.rows.back().y != y_) {
    // A row is done when the paper moves on: what it kept in reserve goes
    // (a third of the paper's memory on a long run).
    if (!paper_.rows.empty()) paper_.rows.back().Done();
    paper_.rows.emplace_back(y_);
  }
  paper_.rows.back().Strike(static_cast<uint16_t>(x), pins);
}

void Head::Advance(int dots) {
  x_ = std::min(x_ + dots, kCarriageDots);
  paper_.width = std::max(paper_.width, x_);
}

}  // namespace

Paper RenderPrinterStream(std::string_view bytes) { return Head().Play(bytes); }

}  // namespace morv
