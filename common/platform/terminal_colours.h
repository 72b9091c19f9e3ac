// The sixteen VGA text colours on a terminal: which colour numbers, pairs and
// attributes show them, for what the terminal can do.
#pragma once
#include <cstdint>
#include <string>

namespace morv {

enum class ColourMode {
  kMono,     // no colours: bright as bold, a background as reverse
  kAnsi8,    // the terminal's 8 colours, bright foregrounds as bold
  kAnsi16,   // the terminal's 16 colours
  kPalette,  // the terminal's 16 colours, redefined to the VGA values
  kDirect    // direct colour: colour numbers are 0xRRGGBB
};

// How the colours are shown: the mode, and what pair 0 is.
//
// ncurses goes back to pair 0 at the end of every update. When pair 0 is the
// terminal's own colours, going back is one attribute reset; when it is light
// grey on black, three colour sequences more, about 30 bytes for every typed
// character. So where the terminal has a pair to spare, pair 0 is left as
// the terminal's own colours (drawn by no cell) and the combinations take
// pairs 1 up; where it has not (64 pairs for 8 x 8), pair 0 is light grey on
// black, which the caller makes so with assume_default_colors.
struct ColourPlan {
  ColourMode mode = ColourMode::kMono;
  bool own_pair0 = false;
  // The terminal shows dim (faint) text in colour.
  bool dim = false;
};

ColourPlan ChooseColours(bool has_colours, int colours, int pairs, bool can_change);

// VGA colour 0-15 as 0xRRGGBB.
uint32_t VgaRgb(int vga);

// The terminal's colour number for VGA colour `vga` (0-15); in kAnsi8 the
// bright half maps onto the dark half.
int TerminalColour(ColourMode mode, int vga);

// What the terminal is asked to show for a cell of `fg` (0-15, +128 blink)
// on `bg` (0-15).
//
// On 8 colours the bright half is the dark half in bold, which not every
// terminal brightens (mlterm does not): dark grey on black would be black
// on black. It is light grey there, dim where the terminal has dim, else
// with its shades one step lighter (thin_shades).
struct CellLook {
  int pair = 0;  // colour pair (0 in kMono)
  bool bold = false, reverse = false, blink = false, dim = false;
  bool thin_shades = false;
};
CellLook LookOf(const ColourPlan& plan, int fg, int bg);

// The code page 437 character a cell of `look` shows for `code`: the shades
// and the full block one step lighter with thin_shades, else `code`.
uint8_t ShownCode(const CellLook& look, uint8_t code);

// The ANSI select graphic rendition sequence of `look`, from a reset: for
// what goes out past the cells (the graphics screen's text).
std::string SgrOf(const ColourPlan& plan, const CellLook& look);

// The cells use pairs up to PairCount - 1.
int PairCount(const ColourPlan& plan);
// The terminal colour numbers of a cell's pair (1 up with own_pair0).
void PairColours(const ColourPlan& plan, int pair, int& fg, int& bg);

}  // namespace morv
