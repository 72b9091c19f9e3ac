#include "common/platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace morv {
namespace {

TEST(TerminalColours, ModeFollowsWhatTheTerminalCan) {
  EXPECT_EQ(ChooseColourMode(false, 0, 0, false), ColourMode::kMono);
  EXPECT_EQ(ChooseColourMode(true, 8, 64, false), ColourMode::kAnsi8);     // linux, screen
  EXPECT_EQ(ChooseColourMode(true, 16, 256, false), ColourMode::kAnsi16);
  EXPECT_EQ(ChooseColourMode(true, 256, 65536, false), ColourMode::kAnsi16);  // tmux-256color
  EXPECT_EQ(ChooseColourMode(true, 256, 65536, true), ColourMode::kPalette);  // xterm-256color
  EXPECT_EQ(ChooseColourMode(true, 0x1000000, 65536, false), ColourMode::kDirect);
  EXPECT_EQ(ChooseColourMode(true, 16, 64, false), ColourMode::kAnsi8);  // too few pairs for 16 x 16
}

TEST(TerminalColours, PcOrderOnTheTerminal) {
  // Blue 1, red 4, brown 6 and their bright forms change places with the
  // terminal's red-first order.
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 1), 4);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 4), 1);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 6), 3);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 9), 12);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 14), 11);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi8, 9), 4);
  EXPECT_EQ(TerminalColour(ColourMode::kPalette, 6), 130);  // AF5F00 until redefined
  EXPECT_EQ(TerminalColour(ColourMode::kPalette, 7), 145);
  EXPECT_EQ(TerminalColour(ColourMode::kPalette, 9), 63);
  EXPECT_EQ(TerminalColour(ColourMode::kDirect, 6), 0xAA5500);
  EXPECT_EQ(TerminalColour(ColourMode::kDirect, 8), 0x555555);
}

TEST(TerminalColours, EveryCombinationHasItsOwnPair) {
  for (ColourMode mode : {ColourMode::kAnsi8, ColourMode::kAnsi16, ColourMode::kPalette, ColourMode::kDirect}) {
    std::set<std::pair<int, int>> seen;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        CellLook look = LookOf(mode, fg, bg);
        ASSERT_GE(look.pair, 0);
        ASSERT_LT(look.pair, PairCount(mode));
        int tf, tb;
        PairColours(mode, look.pair, tf, tb);
        // The pair shows the cell's colours (the bright half as bold on 8 colours).
        EXPECT_EQ(tf, TerminalColour(mode, fg)) << fg << " on " << bg;
        EXPECT_EQ(tb, TerminalColour(mode, bg)) << fg << " on " << bg;
        EXPECT_EQ(look.bold, mode == ColourMode::kAnsi8 && fg >= 8);
        seen.insert({look.pair, look.bold});
      }
    }
    EXPECT_EQ(seen.size(), mode == ColourMode::kAnsi8 ? 128u : 256u);
    EXPECT_EQ(LookOf(mode, 7, 0).pair, 0);
  }
}

TEST(TerminalColours, BlinkAndMonochrome) {
  EXPECT_TRUE(LookOf(ColourMode::kAnsi16, 14 + 128, 1).blink);
  EXPECT_EQ(LookOf(ColourMode::kAnsi16, 14 + 128, 1).pair, LookOf(ColourMode::kAnsi16, 14, 1).pair);
  CellLook plain = LookOf(ColourMode::kMono, 7, 0);
  EXPECT_FALSE(plain.bold || plain.reverse || plain.blink);
  EXPECT_TRUE(LookOf(ColourMode::kMono, 15, 0).bold);
  EXPECT_TRUE(LookOf(ColourMode::kMono, 0, 7).reverse);
}

}  // namespace
}  // namespace morv
