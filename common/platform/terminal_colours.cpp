/*
 * Maps VGA colour pairs to the numbers, attributes and escape sequences a terminal can take.
 * ChooseColours settles the plan once from the terminal's abilities; LookOf then turns each cell's
 * colours into a pair and attributes under that plan, and PairColours goes back from a pair to
 * terminal colours. Both directions must use the same plan, since the numbering of pairs depends
 * on its mode and own_pair0.
 */
#include "common/platform/terminal_colours.h"

#include <array>

namespace morv {
namespace {

// The index bits are 1 blue, 2 green, 4 red and 8 bright. Entry 6 breaks the pattern: brown, with
// half the green of 0xAAAA00.
constexpr std::array<uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The PC's order (blue first) against the terminal's (red first).
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kGreyOnBlack = 7;  // index 7 * n + 0 for any n
constexpr int kLightGrey = 7, kDarkGrey = 8;

// kMono also gets 16 here, so callers deal with that mode before they count pairs.
int Shades(ColourMode mode) { return mode == ColourMode::kAnsi8 ? 8 : 16; }

// Pair 0 is the terminal's own colours, or light grey on black in place of
// black on black.
int PairOf(const ColourPlan& plan, int index) {
  int n = Shades(plan.mode);
  if (plan.own_pair0) return index + 1;
  if (index == kGreyOnBlack * n) return 0;
  // Black on black takes the number light grey on black gave up (56 with 8 shades, 112 with 16),
  // so no two combinations share a pair and IndexOf can undo this.
  if (index == 0) return kGreyOnBlack * n;
  return index;
}

int IndexOf(const ColourPlan& plan, int pair) {
  int n = Shades(plan.mode);
  if (plan.own_pair0) return pair - 1;
  if (pair == 0) return kGreyOnBlack * n;
  if (pair == kGreyOnBlack * n) return 0;
  return pair;
}

ColourMode ChooseColourMode(bool has_colours, int colours, int pairs, bool can_change) {
  // The pair limits are every foreground on every background: 8 x 8 = 64 and 16 x 16 = 256. A
  // terminal with 16 colours but only 64 pairs ends up in kAnsi8.
  if (!has_colours || colours < 8 || pairs < 64) return ColourMode::kMono;
  if (colours >= 0x1000000 && pairs >= 256) return ColourMode::kDirect;
  if (colours >= 256 && can_change && pairs >= 256) return ColourMode::kPalette;
  if (colours >= 16 && pairs >= 256) return ColourMode::kAnsi16;
  return ColourMode::kAnsi8;
}

// Colour number `c` as the foreground (base 30) or background (base 40).
std::string SgrColour(ColourMode mode, int c, int base) {
  if (mode == ColourMode::kDirect)
    return std::to_string(base + 8) + ";2;" + std::to_string(c >> 16) + ";" + std::to_string((c >> 8) & 0xFF) + ";" +
           std::to_string(c & 0xFF);
  if (c < 8) return std::to_string(base + c);
  // Bright colours have their own range: 12 gives 94 as foreground and 104 as background.
  if (c < 16) return std::to_string(base + 60 + c - 8);
  return std::to_string(base + 8) + ";5;" + std::to_string(c);
}

}  // namespace

ColourPlan ChooseColours(bool has_colours, int colours, int pairs, bool can_change) {
  ColourPlan plan;
  plan.mode = ChooseColourMode(has_colours, colours, pairs, can_change);
  // own_pair0 is still false while PairCount runs, so pairs is compared with the bare 64 or 256.
  plan.own_pair0 = plan.mode != ColourMode::kMono && pairs > PairCount(plan);
  return plan;
}

uint32_t VgaRgb(int vga) { return kVga[static_cast<std::size_t>(vga & 15)]; }

int TerminalColour(ColourMode mode, int vga) {
  vga &= 15;
  switch (mode) {
    case ColourMode::kDirect: return static_cast<int>(VgaRgb(vga));
    case ColourMode::kAnsi16:
    // Only the low three bits are reordered: bright red, 12, becomes 1 + 8 = 9.
    case ColourMode::kPalette: return kAnsiOf[static_cast<std::size_t>(vga & 7)] + (vga & 8);
    default: return kAnsiOf[static_cast<std::size_t>(vga & 7)];
  }
}

CellLook LookOf(const ColourPlan& plan, int fg, int bg) {
  CellLook look;
  look.blink = (fg & 128) != 0;
  fg &= 15;
  bg &= 15;
  if (plan.mode == ColourMode::kMono) {
    look.bold = fg >= 8;
    look.reverse = bg != 0;
    return look;
  }
  int n = Shades(plan.mode);
  if (n == 8) {
    if (fg == kDarkGrey && bg == 0) {
      fg = kLightGrey;
      look.dim = plan.dim;
      look.thin_shades = !plan.dim;
    } else {
      look.bold = fg >= 8;
      fg &= 7;
    }
    bg &= 7;
  }
  // Yellow on blue (14, 1) in kAnsi8 is bold with fg 6: index 6 * 8 + 1 = 49, pair 50 with
  // own_pair0.
  look.pair = PairOf(plan, fg * n + bg);
  return look;
}

uint8_t ShownCode(const CellLook& look, uint8_t code) {
  if (!look.thin_shades) return code;
  switch (code) {
    case 0xDB: case 0xB2: return 0xB1;  // █ ▓ as ▒
    case 0xB1: return 0xB0;              // ▒ as ░
    default: return code;
  }
}

std::string SgrOf(const ColourPlan& plan, const CellLook& look) {
  // Nothing is sent for thin_shades: that takes effect only through ShownCode.
  std::string out = "\x1B[0";
  if (look.bold) out += ";1";
  if (look.dim) out += ";2";
  if (look.blink) out += ";5";
  if (look.reverse) out += ";7";
  if (plan.mode != ColourMode::kMono) {
    int fg, bg;
    PairColours(plan, look.pair, fg, bg);
    out += ";" + SgrColour(plan.mode, fg, 30) + ";" + SgrColour(plan.mode, bg, 40);
  }
  return out + "m";
}

int PairCount(const ColourPlan& plan) {
  if (plan.mode == ColourMode::kMono) return 0;
  return Shades(plan.mode) * Shades(plan.mode) + (plan.own_pair0 ? 1 : 0);
}

void PairColours(const ColourPlan& plan, int pair, int& fg, int& bg) {
  int n = Shades(plan.mode);
  // Pair 50 from LookOf's example gives index 49, so 49 / 8 = 6 and 49 % 8 = 1: terminal colours 3
  // and 4.
  int index = IndexOf(plan, pair);
  fg = TerminalColour(plan.mode, index / n);
  bg = TerminalColour(plan.mode, index % n);
}

}  // namespace morv
