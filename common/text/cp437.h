// Code page 437 and Unicode. Codes 0-31 and 127 are the glyphs of the
// screen (☺ ☻ ♥ ... ⌂), never control characters.
#pragma once
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace morv {

char32_t Cp437ToUnicode(uint8_t code);
// -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t cp);

// UTF-8 of one code or of a whole CP437 text.
std::string Cp437ToUtf8(uint8_t code);
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 of Unicode characters of the Basic Multilingual Plane.
std::string Utf8Of(std::u32string_view text);
// CP437 bytes of a UTF-8 text; characters the code page lacks become '?'.
std::string Utf8ToCp437(std::string_view utf8);

struct CodePoint {
  char32_t cp;
  std::string_view utf8;  // its bytes in the text
};
// The code points of a UTF-8 text; nothing when its bytes are not UTF-8
// (overlong forms and surrogates included).
std::optional<std::vector<CodePoint>> DecodeUtf8(std::string_view text);
// "U+20AC".
std::string UnicodeHex(char32_t cp);

// A code page 437 text with every letter as its capital where the code page
// has both (a-z, ü Ü, é É, ä Ä ...): texts compared in any letter case.
std::string FoldCase(std::string_view cp437);

}  // namespace morv
