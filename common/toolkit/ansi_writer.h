// ANSI.SYS output into the screen: characters at the cursor in the current
// colours, and the console driver's escape sequences (cursor moves and
// positions, erase, colours with bright, blink and reverse, cursor save and
// restore, line wrap). Every other byte shows as its code page 437 glyph, so
// nothing a picture file holds can act on the terminal itself: titles,
// clipboard writes, key redefinitions and status reports come to nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace morv {

class AnsiWriter {
 public:
  void Put(uint8_t byte);
  void Write(std::string_view bytes);

 private:
  enum class State { kText, kEscape, kSequence, kQuoted };
  static constexpr int kMaxParams = 16;
  static constexpr int kMaxSequence = 256;  // longer ones are dropped

  void Text(uint8_t byte);
  void Glyph(uint8_t ch);
  void LineFeed();
  void StartSequence();
  void SequenceByte(uint8_t byte);
  void Execute(uint8_t final);
  void SetGraphics();
  void Erase(int c1, int r1, int c2, int r2);
  int Param(int i, int fallback) const;
  uint8_t Foreground() const;
  uint8_t Background() const;

  State state_ = State::kText;
  std::array<int, kMaxParams> params_{};
  int param_count_ = 0, length_ = 0;
  bool private_ = false, foreign_ = false;

  int fg_ = 7, bg_ = 0;  // ANSI colour numbers 0-7
  bool bold_ = false, blink_ = false, reverse_ = false, hidden_ = false;
  bool wrap_ = true;  // off: characters past column 80 overwrite it
  int saved_col_ = 1, saved_row_ = 1;
};

}  // namespace morv
