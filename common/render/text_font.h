// The outline font the text look draws in: DejaVu Sans Mono, found through
// fontconfig and opened through FreeType by cairo. It holds every character
// of code page 437 and all of them are as wide, so a character's advance is
// the printer's pitch once the font is stretched to it.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "common/render/cairo_library.h"

namespace morv {

constexpr const char* kTextFontFamily = "DejaVu Sans Mono";
constexpr const char* kTextFontPackage = "fonts-dejavu-core";

struct TextFont {
  const Cairo* cairo = nullptr;  // what draws it
  cairo_font_face_t* face = nullptr;
  double advance = 0;  // every character's, in ems
  // How far the font's characters reach above and below the baseline, in ems.
  double ascent = 0, descent = 0;
  // The font's glyph of each code page 437 character (0 where it has none).
  std::array<unsigned long, 256> glyphs{};
  // The characters whose glyphs put ink on the paper (a space puts none).
  std::bitset<256> inked;
};

// The font found and opened; false, with why not (the family is not
// installed: the package that brings it; cairo cannot be loaded).
bool LoadTextFont(TextFont& font, std::string& why);

}  // namespace morv
