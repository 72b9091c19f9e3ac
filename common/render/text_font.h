// The outline font the text look draws in: DejaVu Sans Mono, found through
// fontconfig and opened through FreeType by cairo. It holds every character
// of code page 437 and all of them are as wide, so a character's advance is
// the printer's pitch once the font is stretched to it. What the pages need
// of it (its file, metrics and glyphs) stands apart from cairo's face, which
// only the making of a subset needs (font_subset.h).
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "common/render/cairo_library.h"

namespace morv {

constexpr const char* kTextFontFamily = "DejaVu Sans Mono";
constexpr const char* kTextFontPackage = "fonts-dejavu-core";

struct TextFont {
  std::string file;  // the font file fontconfig found
  int index = 0;     // the face in it
  double advance = 0;  // every character's, in ems
  // How far the font's characters reach above and below the baseline, in ems.
  double ascent = 0, descent = 0;
  // The font's glyph of each code page 437 character (0 where it has none).
  std::array<unsigned long, 256> glyphs{};
  // The characters whose glyphs put ink on the paper (a space puts none).
  std::bitset<256> inked;
};

// cairo's face of the font.
struct FontFace {
  const Cairo* cairo = nullptr;  // what draws it
  cairo_font_face_t* face = nullptr;
};

// The font found through fontconfig and opened; false, with why not (the
// family is not installed: the package that brings it; cairo cannot be
// loaded).
bool LoadTextFont(TextFont& font, FontFace& face, std::string& why);

// cairo's face of the font's file, as found before, opened without asking
// fontconfig again; false with why not.
bool OpenFontFile(const TextFont& font, FontFace& face, std::string& why);

}  // namespace morv
