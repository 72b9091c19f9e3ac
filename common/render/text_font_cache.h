// The text look's font remembered for the user: the file fontconfig found,
// its metrics and glyphs, and what cairo wrote for the characters most
// labels show, kept in one file of the user's cache folder, so that a later
// program draws its text pages without loading fontconfig or cairo (a few
// milliseconds every print). It holds while the font file stays as it was
// (the same file, size and time); a cache that is damaged, of another
// version or of a font file since changed is passed over and made again.
#pragma once
#include <bitset>
#include <string>

#include "common/render/text_font.h"

namespace morv {

struct RememberedFont {
  TextFont font;
  std::bitset<256> characters;  // of the subset
  std::string subset;           // what cairo wrote for them (font_subset.h)
};

// $XDG_CACHE_HOME/morvek/text-font, else ~/.cache/morvek/text-font; ""
// where neither is set.
std::string TextFontCachePath();

// False when there is none, it cannot be read as one, or its font file is
// no longer the one it was made from.
bool ReadTextFontCache(const std::string& path, RememberedFont& remembered);

// Kept at `path` (its folder made where it is missing), replacing whatever
// was there; false when it cannot be, and then nothing changes.
bool WriteTextFontCache(const std::string& path, const RememberedFont& remembered);

}  // namespace morv
