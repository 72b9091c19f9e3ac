#include "common/toolkit/ansi_writer.h"

#include <algorithm>

#include "common/toolkit/screen.h"

namespace morv {
namespace {

constexpr int kTabWidth = 8;
constexpr int kParamMax = 9999;
// ANSI colour order (black, red, green, yellow ...) to the PC's.
constexpr uint8_t kPcColour[8] = {kBlack, kRed, kGreen, kBrown, kBlue, kMagenta, kCyan, kLightGrey};

int& Col() { return TheScreen().cursor_col; }
int& Row() { return TheScreen().cursor_row; }

}  // namespace

void AnsiWriter::Write(std::string_view bytes) {
  for (unsigned char b : bytes) Put(b);
}

void AnsiWriter::Put(uint8_t byte) {
  // Wherever the cursor was put before, the picture starts on the screen.
  Col() = std::clamp(Col(), 1, kCols);
  Row() = std::clamp(Row(), 1, kRows);
  switch (state_) {
    case State::kText: Text(byte); break;
    case State::kEscape:
      state_ = State::kText;
      if (byte == '[') {
        StartSequence();
      } else {
        // Not a sequence of the driver: the Esc shows as it is.
        Glyph(27);
        Text(byte);
      }
      break;
    case State::kSequence: SequenceByte(byte); break;
    case State::kQuoted:
      if (byte == '"') state_ = State::kSequence;
      if (++length_ > kMaxSequence) state_ = State::kText;
      break;
  }
}

void AnsiWriter::Text(uint8_t byte) {
  switch (byte) {
    case 27: state_ = State::kEscape; return;
    case 7: return;  // the bell: no sound for a picture
    case 8: Col() = std::max(1, Col() - 1); return;
    case 9:
      do Glyph(' ');
      while (Col() < kCols && (Col() - 1) % kTabWidth != 0);
      return;
    case 10: LineFeed(); return;
    case 13: Col() = 1; return;
    default: Glyph(byte); return;
  }
}

void AnsiWriter::Glyph(uint8_t ch) {
  TheScreen().At(Col(), Row()) = Cell{ch, Foreground(), Background()};
  if (Col() < kCols) {
    ++Col();
  } else if (wrap_) {
    // As the PC's teletype output: at once, so a full row followed by a
    // line end leaves an empty row, and the last cell scrolls the screen.
    Col() = 1;
    LineFeed();
  }
}

void AnsiWriter::LineFeed() {
  if (Row() < kRows) {
    ++Row();
    return;
  }
  ScreenBuffer& s = TheScreen();
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kCols; ++c) s.At(c, r) = s.At(c, r + 1);
  Erase(1, kRows, kCols, kRows);
}

void AnsiWriter::StartSequence() {
  state_ = State::kSequence;
  params_.fill(0);
  param_count_ = 0;
  length_ = 0;
  private_ = foreign_ = false;
}

void AnsiWriter::SequenceByte(uint8_t byte) {
  if (++length_ > kMaxSequence) {
    state_ = State::kText;
    return;
  }
  if (byte >= '0' && byte <= '9') {
    if (param_count_ == 0) param_count_ = 1;
    int& p = params_[static_cast<std::size_t>(param_count_ - 1)];
    p = std::min(kParamMax, p * 10 + (byte - '0'));
  } else if (byte == ';') {
    // An empty first parameter counts as one too: "ESC[;5H" is row 0, column 5.
    if (param_count_ == 0) param_count_ = 1;
    if (param_count_ < kMaxParams) ++param_count_;
  } else if (byte == '=' || byte == '?' || byte == '<' || byte == '>') {
    private_ = true;
  } else if (byte == '"') {
    state_ = State::kQuoted;  // the driver's key redefinition strings
  } else if (byte >= 0x20 && byte <= 0x3F) {
    foreign_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kText;
    if (!foreign_) Execute(byte);
  } else {
    // A control character or a byte outside sequences ends the sequence and
    // counts as text.
    state_ = State::kText;
    Text(byte);
  }
}

int AnsiWriter::Param(int i, int fallback) const {
  int p = i < param_count_ ? params_[static_cast<std::size_t>(i)] : 0;
  return p > 0 ? p : fallback;
}

void AnsiWriter::Execute(uint8_t final) {
  if (private_) {
    // Only line wrap among the driver's modes; screen modes change nothing here.
    if ((final == 'h' || final == 'l') && Param(0, 0) == 7) wrap_ = final == 'h';
    return;
  }
  int n = Param(0, 1);
  switch (final) {
    case 'A': Row() = std::max(1, Row() - n); break;
    case 'B': Row() = std::min(kRows, Row() + n); break;
    case 'C': Col() = std::min(kCols, Col() + n); break;
    case 'D': Col() = std::max(1, Col() - n); break;
    case 'H':
    case 'f':
      Row() = std::min(kRows, n);
      Col() = std::min(kCols, Param(1, 1));
      break;
    case 'J':
      switch (Param(0, 0)) {
        case 0:
          Erase(Col(), Row(), kCols, Row());
          Erase(1, Row() + 1, kCols, kRows);
          break;
        case 1:
          Erase(1, 1, kCols, Row() - 1);
          Erase(1, Row(), Col(), Row());
          break;
        default:
          Erase(1, 1, kCols, kRows);
          Col() = Row() = 1;
          break;
      }
      break;
    case 'K':
      switch (Param(0, 0)) {
        case 0: Erase(Col(), Row(), kCols, Row()); break;
        case 1: Erase(1, Row(), Col(), Row()); break;
        default: Erase(1, Row(), kCols, Row()); break;
      }
      break;
    case 'm': SetGraphics(); break;
    case 's':
      saved_col_ = Col();
      saved_row_ = Row();
      break;
    case 'u':
      Col() = saved_col_;
      Row() = saved_row_;
      break;
    case 'h':
    case 'l':
      if (Param(0, 0) == 7) wrap_ = final == 'h';
      break;
    default: break;  // status reports and key redefinitions are never answered
  }
}

void AnsiWriter::SetGraphics() {
  int count = std::max(1, param_count_);
  for (int i = 0; i < count; ++i) {
    int p = params_[static_cast<std::size_t>(i)];
    if (p == 0) {
      fg_ = 7;
      bg_ = 0;
      bold_ = blink_ = reverse_ = hidden_ = false;
    } else if (p == 1) {
      bold_ = true;
    } else if (p == 5) {
      blink_ = true;
    } else if (p == 7) {
      reverse_ = true;
    } else if (p == 8) {
      hidden_ = true;
    } else if (p >= 30 && p <= 37) {
      fg_ = p - 30;
    } else if (p >= 40 && p <= 47) {
      bg_ = p - 40;
    }
  }
}

uint8_t AnsiWriter::Foreground() const {
  int fg = kPcColour[reverse_ ? bg_ : fg_] | (bold_ ? 8 : 0);
  if (hidden_) fg = Background();
  return static_cast<uint8_t>(fg | (blink_ ? kBlink : 0));
}

uint8_t AnsiWriter::Background() const { return kPcColour[reverse_ ? fg_ : bg_]; }

void AnsiWriter::Erase(int c1, int r1, int c2, int r2) {
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c)
      if (ScreenBuffer::Inside(c, r)) TheScreen().At(c, r) = Cell{' ', Foreground(), Background()};
}

}  // namespace morv
