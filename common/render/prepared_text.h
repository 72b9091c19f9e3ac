// The text look's font, opened once for the program, and the subset of it
// most labels show (the printable ASCII characters) embedded with it: both
// made in the background while the program goes on, so the first pages
// drawn as text wait only for what is left; both remembered for the user
// (text_font_cache.h), so that a later program reads them back instead and
// loads cairo only for a subset of other characters.
#pragma once
#include <bitset>
#include <memory>
#include <string>

#include "common/render/font_subset.h"
#include "common/render/text_font.h"

namespace morv {

// Starts the work in the background (the remembered font read back, or
// fontconfig reading its configuration and cairo embedding the characters:
// a few milliseconds), for a program that will draw text later.
void PrepareTextFont();

// The font; null, with why not in `why`.
const TextFont* TheTextFont(std::string& why);

// A subset that shows `characters`: the one made with the font where it
// holds them all, else one made now; null with why not.
std::shared_ptr<const FontSubset> SubsetFor(const std::bitset<256>& characters, std::string& why);

}  // namespace morv
