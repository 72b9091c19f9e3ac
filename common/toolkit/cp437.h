// Code page 437 and Unicode. Codes 0-31 and 127 are the glyphs of the
// screen (☺ ☻ ♥ ... ⌂), never control characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

char32_t Cp437ToUnicode(uint8_t code);
// -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t cp);

// UTF-8 of one code or of a whole CP437 text.
std::string Cp437ToUtf8(uint8_t code);
std::string Cp437ToUtf8(std::string_view text);
// CP437 bytes of a UTF-8 text; characters the code page lacks become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace morv
