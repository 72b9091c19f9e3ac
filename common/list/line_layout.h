// The line layout: how many characters a label line holds in each LineMode
// and where its field starts on the editor screen, without and with a
// picture; and a line aligned within its width, as a label stores it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/list/list_file.h"

namespace morv {

// Indexed by LineMode 1..4 (Normal, Condensed, Underlined, Enlarged).
using ModeTable = std::array<uint8_t, 5>;

constexpr ModeTable kMaxLenOff{0, 34, 56, 34, 17};
constexpr ModeTable kStartColOff{0, 27, 16, 27, 35};
constexpr ModeTable kMaxLenOn{0, 19, 32, 19, 9};
constexpr ModeTable kStartColOn{0, 36, 29, 36, 41};

// The text placed by its Justification within `max` characters: 1 left, 2
// centred, 3 right, padded with spaces; a longer text is cut to `max` (from
// its middle when centred). Any other justification leaves the text as it is.
std::string AlignLine(std::string_view text, int justification, int max);

// The mode whose layout a line takes: its own, Normal for one outside 1..4.
int LayoutMode(int mode);

// Line i (1..5) of a label as the editor shows it and Auto prints it:
// trimmed, then aligned within its mode's width of `widths` (kMaxLenOff, or
// kMaxLenOn beside a picture).
std::string LaidOutLine(const LabelRecord& label, int i, const ModeTable& widths);

}  // namespace morv
