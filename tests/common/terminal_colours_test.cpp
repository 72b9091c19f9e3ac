/*
 * Checks how a cell's PC colours, 0 to 15 for foreground and background, are shown by terminals
 * with differing numbers of colours and pairs. ChooseColours turns what the terminal can do into a
 * ColourPlan, and LookOf uses the plan to turn a cell's colours into a pair number and attributes.
 * PairColours goes back from the pair to terminal colours, which must agree with TerminalColour
 * for the same cell. The tests after the first write their plans by hand, so they don't depend on
 * which plan ChooseColours picks.
 */
#include "common/platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace morv {
namespace {

TEST(TerminalColours, PlanFollowsWhatTheTerminalCan) {
  struct Case {
    bool has;
    int colours, pairs;
    bool can_change;
    ColourMode mode;
    // True when a pair is left over, so that cells use pairs from 1 up. 8 x 8 combinations fill 64
    // pairs exactly, which puts pair 0 to use; with 65 it stays free.
    bool own_pair0;
  } cases[] = {
      {false, 0, 0, false, ColourMode::kMono, false},
      {true, 8, 64, false, ColourMode::kAnsi8, false},  // linux, screen: no pair to spare
      {true, 16, 256, false, ColourMode::kAnsi16, false},
      {true, 256, 65536, false, ColourMode::kAnsi16, true},  // tmux-256color
      {true, 256, 65536, true, ColourMode::kPalette, true},  // xterm-256color
      {true, 16, 256, true, ColourMode::kAnsi16, false},
      {true, 0x1000000, 65536, false, ColourMode::kDirect, true},
      {true, 16, 64, false, ColourMode::kAnsi8, false},  // too few pairs for 16 x 16
      {true, 8, 65, false, ColourMode::kAnsi8, true},
  };
  for (const Case& c : cases) {
    ColourPlan plan = ChooseColours(c.has, c.colours, c.pairs, c.can_change);
    EXPECT_EQ(plan.mode, c.mode) << c.colours << " colours, " << c.pairs << " pairs";
    EXPECT_EQ(plan.own_pair0, c.own_pair0) << c.colours << " colours, " << c.pairs << " pairs";
    // Pair 0 counts even when cells leave it alone: 64 combinations and pair 0 just fit the 65
    // pairs of the last row.
    EXPECT_LE(PairCount(plan), std::max(c.pairs, 0));
  }
}

TEST(TerminalColours, PcOrderOnTheTerminal) {
  // Blue 1, red 4, brown 6 and their bright forms change places with the
  // terminal's red-first order.
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 1), 4);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 4), 1);
  // The PC and terminal orders differ by exchanging bits 0 and 2: 6 is 110 and becomes 011, 3. The
  // bright bit stays, so 9, 1001, becomes 1100, 12.
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 6), 3);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 9), 12);
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi16, 14), 11);
  // With 8 colours the bright bit is dropped as well: 9 becomes 1, then 4.
  EXPECT_EQ(TerminalColour(ColourMode::kAnsi8, 9), 4);
  EXPECT_EQ(TerminalColour(ColourMode::kPalette, 6), 3);  // the slot redefined to AA5500
  EXPECT_EQ(TerminalColour(ColourMode::kPalette, 9), 12);
  // Direct colour takes the RGB value itself, not an index.
  EXPECT_EQ(TerminalColour(ColourMode::kDirect, 6), 0xAA5500);
  EXPECT_EQ(TerminalColour(ColourMode::kDirect, 8), 0x555555);
}

TEST(TerminalColours, EveryCombinationHasItsOwnPair) {
  for (ColourMode mode : {ColourMode::kAnsi8, ColourMode::kAnsi16, ColourMode::kPalette, ColourMode::kDirect})
  for (bool own_pair0 : {false, true}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << (own_pair0 ? ", own pair 0" : ""));
    ColourPlan plan{mode, own_pair0};
    std::set<std::pair<int, int>> seen;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        CellLook look = LookOf(plan, fg, bg);
        ASSERT_GE(look.pair, own_pair0 ? 1 : 0);
        ASSERT_LT(look.pair, PairCount(plan));
        int tf, tb;
        PairColours(plan, look.pair, tf, tb);
        // The pair shows the cell's colours (the bright half as bold on 8
        // colours, dark grey on black as light grey there).
        const bool grey_on_black = mode == ColourMode::kAnsi8 && fg == 8 && bg == 0;
        EXPECT_EQ(tf, TerminalColour(mode, grey_on_black ? 7 : fg)) << fg << " on " << bg;
        EXPECT_EQ(tb, TerminalColour(mode, bg)) << fg << " on " << bg;
        EXPECT_EQ(look.bold, mode == ColourMode::kAnsi8 && fg >= 8 && !grey_on_black);
        // Bold is part of the key because on 8 colours it alone tells a bright foreground from its
        // dark form.
        if (!grey_on_black) seen.insert({look.pair, look.bold});
      }
    }
    // Bright backgrounds fold onto the dark ones on 8 colours, leaving 8 x 8 pairs, each plain and
    // bold: 128.
    EXPECT_EQ(seen.size(), mode == ColourMode::kAnsi8 ? 128u : 256u);
    if (!own_pair0) {
      EXPECT_EQ(LookOf(plan, 7, 0).pair, 0);
    }
  }
}

TEST(TerminalColours, DarkGreyOnBlackShowsWhereBoldMayNotBrighten) {
  // The setup screen's shade and the window shadows: dark grey on black.
  for (bool dim : {true, false}) {
    SCOPED_TRACE(dim ? "dim" : "no dim");
    const ColourPlan plan{ColourMode::kAnsi8, false, dim};
    const CellLook look = LookOf(plan, 8, 0);
    EXPECT_EQ(look.pair, LookOf(plan, 7, 0).pair);
    EXPECT_FALSE(look.bold);
    EXPECT_EQ(look.dim, dim);
    EXPECT_EQ(ShownCode(look, 0xB2), dim ? 0xB2 : 0xB1);  // ▓ as ▒ without dim
    EXPECT_EQ(ShownCode(look, 0xB1), dim ? 0xB1 : 0xB0);
    EXPECT_EQ(ShownCode(look, 'A'), 'A');
    // On another background, and on 16 colours, dark grey is as ever.
    EXPECT_TRUE(LookOf(plan, 8, 7).bold);
    EXPECT_EQ(LookOf(plan, 8, 7).pair, LookOf(plan, 0, 7).pair);
    // Background 8 folds to 0, but the dark grey on black rule goes by the background before
    // folding, so this cell keeps the black pair.
    EXPECT_EQ(LookOf(plan, 8, 8).pair, LookOf(plan, 0, 0).pair) << "grey on grey stays one colour";
    const CellLook sixteen = LookOf({ColourMode::kAnsi16, true, dim}, 8, 0);
    EXPECT_FALSE(sixteen.dim || sixteen.thin_shades);
    EXPECT_EQ(ShownCode(sixteen, 0xB2), 0xB2);
  }
}

TEST(TerminalColours, BlinkAndMonochrome) {
  const ColourPlan ansi16{ColourMode::kAnsi16, true}, mono{ColourMode::kMono, false};
  EXPECT_TRUE(LookOf(ansi16, 14 + 128, 1).blink);
  // 128 on the foreground is the blink flag and must come off before the pair is chosen: 142 is
  // colour 14, blinking.
  EXPECT_EQ(LookOf(ansi16, 14 + 128, 1).pair, LookOf(ansi16, 14, 1).pair);
  CellLook plain = LookOf(mono, 7, 0);
  EXPECT_FALSE(plain.bold || plain.reverse || plain.blink);
  EXPECT_TRUE(LookOf(mono, 15, 0).bold);
  EXPECT_TRUE(LookOf(mono, 0, 7).reverse);
}

}  // namespace
}  // namespace morv
