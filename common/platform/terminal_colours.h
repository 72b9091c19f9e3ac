// The sixteen VGA text colours on a terminal: which colour numbers, pairs and
// attributes show them, for what the terminal can do.
#pragma once
#include <cstdint>

namespace morv {

enum class ColourMode {
  kMono,     // no colours: bright as bold, a background as reverse
  kAnsi8,    // the terminal's 8 colours, bright foregrounds as bold
  kAnsi16,   // the terminal's 16 colours
  kPalette,  // 256 colours that can be redefined: the nearest cube slots get the VGA values
  kDirect    // direct colour: colour numbers are 0xRRGGBB
};

ColourMode ChooseColourMode(bool has_colours, int colours, int pairs, bool can_change);

// VGA colour 0-15 as 0xRRGGBB.
uint32_t VgaRgb(int vga);

// The terminal's colour number for VGA colour `vga` (0-15); in kAnsi8 the
// bright half maps onto the dark half.
int TerminalColour(ColourMode mode, int vga);

// What the terminal is asked to show for a cell of `fg` (0-15, +128 blink)
// on `bg` (0-15).
struct CellLook {
  int pair = 0;  // colour pair (0 in kMono)
  bool bold = false, reverse = false, blink = false;
};
CellLook LookOf(ColourMode mode, int fg, int bg);

// Pairs 0 to PairCount - 1 are used; pair 0 is light grey on black (the
// caller makes it so with assume_default_colors), which lets 64 pairs hold
// all 8 x 8 combinations.
int PairCount(ColourMode mode);
// The terminal colour numbers of `pair`.
void PairColours(ColourMode mode, int pair, int& fg, int& bg);

}  // namespace morv
