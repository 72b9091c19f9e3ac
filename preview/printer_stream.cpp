#include "preview/printer_stream.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "preview/dot_font.h"

namespace morv {
namespace {

constexpr uint16_t kUnderlinePin = 1u << (kPins - 1);

class Head {
 public:
  Head(const StreamPoint& from, Kept kept) : s_(from.head), kept_(kept) {}
  Paper Run(std::string_view bytes, std::size_t from, int64_t until);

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
  HeadState s_;
  Kept kept_;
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
  for (int col = 0; col < cell; ++col) {
    uint16_t pins = GlyphColumn(code, col / step);
    if (s_.underline) pins |= kUnderlinePin;
    Strike(s_.x + col, pins);
  }
  Advance(cell);
}

void Head::BitImage(std::string_view columns) {
  s_.bit_image = true;
  for (char c : columns) {
    const auto byte = static_cast<uint8_t>(c);
    uint16_t pins = 0;
    for (int pin = 0; pin < 8; ++pin)
      if (byte & (0x80 >> pin)) pins |= static_cast<uint16_t>(1u << pin);
    Strike(s_.x, pins);
    Advance(1);
  }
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

void Head::Strike(int x, uint16_t pins) {
  if (pins == 0 || x >= kCarriageDots) return;
  paper_.lowest = std::max(paper_.lowest, s_.y + std::bit_width(pins));
  if (kept_ == Kept::kMeasures) return;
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

}  // namespace morv
