// The characters a PDF shows, embedded as cairo embeds a font: cairo draws
// each of them once onto a page of a PDF in memory, and from what it wrote
// come the font objects (the font programs cut down to those characters,
// their widths and their characters' Unicode) and, read from the page's
// operators, which of its fonts and which code shows each character. What
// cairo wrote can be kept and read again without cairo (text_font_cache.h).
#pragma once
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "common/render/pdf_objects.h"
#include "common/render/text_font.h"

namespace morv {

struct FontSubset {
  PdfDocument document;
  std::vector<int> fonts;  // the font dictionaries' objects in `document`
  struct Shown {
    bool present = false;
    bool ink = false;  // false for a space
    uint8_t font = 0;  // of `fonts`
    std::string code;  // the bytes that show it in that font
  };
  std::array<Shown, 256> characters;  // by code page 437 code
};

// The code page 437 characters `codes` of `font`; false with the reason
// when cairo's PDF cannot be read so. `drawn` (when given) takes what cairo
// wrote.
bool MakeFontSubset(const FontFace& face, const TextFont& font, const std::bitset<256>& codes, FontSubset& subset,
                    std::string& why, std::string* drawn = nullptr);

// The subset of `codes` from `pdf`, what cairo wrote for them: false when
// it is no such PDF.
bool ReadFontSubset(const TextFont& font, const std::bitset<256>& codes, std::string pdf, FontSubset& subset);

}  // namespace morv
