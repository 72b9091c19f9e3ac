#include "common/platform/terminal_colours.h"

#include <array>

namespace morv {
namespace {

constexpr std::array<uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The PC's order (blue first) against the terminal's (red first).
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kGreyOnBlack = 7;  // index 7 * n + 0 for any n

// The slot of the 256-colour cube nearest to a VGA colour (levels 0, 55h,
// AAh, FFh land on the cube's 0, 95, 175, 255): where the terminal ignores
// the redefinition, the colour is still close.
int CubeSlot(uint32_t rgb) {
  auto level = [](uint32_t byte) { return byte == 0 ? 0 : byte == 0x55 ? 1 : byte == 0xAA ? 3 : 5; };
  return 16 + 36 * level(rgb >> 16) + 6 * level((rgb >> 8) & 0xFF) + level(rgb & 0xFF);
}

int Shades(ColourMode mode) { return mode == ColourMode::kAnsi8 ? 8 : 16; }

// Swaps the index of light grey on black with 0 so it lands on pair 0.
int SwapWithGrey(int index, int n) {
  if (index == kGreyOnBlack * n) return 0;
  if (index == 0) return kGreyOnBlack * n;
  return index;
}

}  // namespace

ColourMode ChooseColourMode(bool has_colours, int colours, int pairs, bool can_change) {
  if (!has_colours || colours < 8 || pairs < 64) return ColourMode::kMono;
  if (colours >= 0x1000000 && pairs >= 256) return ColourMode::kDirect;
  if (colours >= 256 && can_change && pairs >= 256) return ColourMode::kPalette;
  if (colours >= 16 && pairs >= 256) return ColourMode::kAnsi16;
  return ColourMode::kAnsi8;
}

uint32_t VgaRgb(int vga) { return kVga[static_cast<std::size_t>(vga & 15)]; }

int TerminalColour(ColourMode mode, int vga) {
  vga &= 15;
  switch (mode) {
    case ColourMode::kDirect: return static_cast<int>(VgaRgb(vga));
    case ColourMode::kPalette: return CubeSlot(VgaRgb(vga));
    case ColourMode::kAnsi16: return kAnsiOf[static_cast<std::size_t>(vga & 7)] + (vga & 8);
    default: return kAnsiOf[static_cast<std::size_t>(vga & 7)];
  }
}

CellLook LookOf(ColourMode mode, int fg, int bg) {
  CellLook look;
  look.blink = (fg & 128) != 0;
  fg &= 15;
  bg &= 15;
  if (mode == ColourMode::kMono) {
    look.bold = fg >= 8;
    look.reverse = bg != 0;
    return look;
  }
  int n = Shades(mode);
  if (n == 8) {
    look.bold = fg >= 8;
    fg &= 7;
    bg &= 7;
  }
  look.pair = SwapWithGrey(fg * n + bg, n);
  return look;
}

int PairCount(ColourMode mode) { return mode == ColourMode::kMono ? 0 : Shades(mode) * Shades(mode); }

void PairColours(ColourMode mode, int pair, int& fg, int& bg) {
  int n = Shades(mode);
  int index = SwapWithGrey(pair, n);
  fg = TerminalColour(mode, index / n);
  bg = TerminalColour(mode, index % n);
}

}  // namespace morv
