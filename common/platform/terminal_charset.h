// Code page 437 on a terminal in the character set of its locale. UTF-8
// takes every glyph as it is. Any other set gets frames, corners, junctions
// and shades from the terminal's line-drawing set (terminfo acsc), the other
// characters as the set holds them (iconv), and what it lacks as the nearest
// ASCII: never a byte the terminal would show as junk.
//
//   setlocale(LC_CTYPE, "");
//   TerminalCharset set = LocaleCharset(tigetstr("acsc"), smacs, rmacs);
//   Glyph g = set.GlyphOf(0xC4);  // ─ : U+2500, or 'q' from the line-drawing set
//   write(1, set.Text(cp437).data(), ...);  // bytes written past curses
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// How one code reaches the terminal: a character of the locale's set (as
// Unicode), or, with `line_drawing`, the acsc letter of the terminal's
// line-drawing character.
struct Glyph {
  char32_t ch = U' ';
  bool line_drawing = false;
  bool operator==(const Glyph&) const = default;
};

class TerminalCharset {
 public:
  // UTF-8: every glyph as its own character.
  TerminalCharset();
  // The set named `codeset` (as nl_langinfo(CODESET) names it) on a terminal
  // with the line-drawing set `acsc`, switched on by `enter` and off by
  // `leave` (each empty when the terminal has none).
  TerminalCharset(std::string_view codeset, std::string_view acsc, std::string enter, std::string leave);

  bool Utf8() const { return utf8_; }
  const Glyph& GlyphOf(uint8_t code) const { return glyphs_[code]; }
  // Whether `code` shows as its own glyph, not a stand-in (a double line as
  // a single one, ▓ as the checker board, é as e).
  bool ShowsAsItself(uint8_t code) const;
  // `cp437` as bytes for the terminal, written past curses; line drawing is
  // switched off again at the end.
  std::string Text(std::string_view cp437) const;
  // The keys of the bytes 80h-FFh typed in a single-byte set: the code page
  // 437 character each stands for (TypedChar), or kForeignChar. Meaningless
  // in UTF-8, where such bytes are parts of characters.
  const std::array<int, 128>& TypedKeys() const { return typed_; }

 private:
  bool utf8_ = true;
  std::array<Glyph, 256> glyphs_;
  std::array<std::string, 256> bytes_;  // each glyph's bytes; line drawing: the acsc character
  std::array<int, 128> typed_{};
  std::string enter_, leave_;
};

// The set of the locale in force for LC_CTYPE (the programs set it from the
// environment at start).
TerminalCharset LocaleCharset(std::string_view acsc = "", std::string enter = "", std::string leave = "");

// The printable ASCII character nearest to a code (é e, ½ ?, ─ -, ╔ +).
char NearestAscii(uint8_t code);

}  // namespace morv
