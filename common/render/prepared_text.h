// The text look's font, opened once for the program, and the subset of it
// most labels show (the printable ASCII characters) embedded with it: both
// made in the background while the program goes on, so the first pages
// drawn as text wait only for what is left.
#pragma once
#include <bitset>
#include <memory>
#include <string>

#include "common/render/font_subset.h"
#include "common/render/text_font.h"

namespace morv {

// Starts the work in the background (fontconfig reads its configuration,
// cairo embeds the characters: a few milliseconds), for a program that
// will draw text later.
void PrepareTextFont();

// The font; null, with why not in `why`.
const TextFont* TheTextFont(std::string& why);

// A subset that shows `characters`: the one made with the font where it
// holds them all, else one made now; null with why not.
std::shared_ptr<const FontSubset> SubsetFor(const std::bitset<256>& characters, std::string& why);

}  // namespace morv
