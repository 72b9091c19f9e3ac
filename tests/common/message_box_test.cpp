/*
 * Checks message boxes cell by cell on a headless screen. Keys are queued before the call because
 * the box waits for one and returns it; Before(0) is the screen as it stood when that first key
 * was read, with the box still open. After the call the box must be gone and the old screen back.
 */
#include "common/toolkit/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/windows.h"
#include "tests/common/headless_fixture.h"

namespace morv {
namespace {

using MessageBoxTest = HeadlessFixture;

TEST_F(MessageBoxTest, PrinterMessageGeometryAndPrompt) {
  PlaceCursor(5, 5);
  ScreenBuffer before = TheScreen();
  Keys({kEsc});
  // 34 characters: columns 38 - 17 to 42 + 17.
  EXPECT_EQ(MessageBox(11, kWhite, kRed, 2, " PRINTER OFF-LINE - Please Correct", true), kEsc);
  EXPECT_EQ(TheScreen(), before);
  EXPECT_EQ(OpenWindowCount(), 0);

  const ScreenBuffer& s = Before(0);
  EXPECT_EQ(s.At(21, 11).ch, 201);
  EXPECT_EQ(s.At(59, 13).ch, 188);
  EXPECT_EQ(s.At(60, 12).ch, ' ');
  EXPECT_EQ(s.Text(22, 12, 37), "  PRINTER OFF-LINE - Please Correct  ");
  EXPECT_EQ(s.At(23, 12).fg, kWhite);
  EXPECT_EQ(s.At(23, 12).bg, kRed);
  // The prompt's 29 characters take columns 26 to 54 of the bottom edge, so the double line shows
  // again at 25 and 55.
  EXPECT_EQ(s.Text(25, 13, 31), "\xCD[ Press Any Key to Continue ]\xCD");
  EXPECT_EQ(s.At(26, 13).bg, kRed);
}

TEST_F(MessageBoxTest, WithoutPromptTheBottomEdgeStays) {
  Keys({'x'});
  EXPECT_EQ(MessageBox(5, kWhite, kRed, 1, "Hi", false), 'x');
  const ScreenBuffer& s = Before(0);
  EXPECT_EQ(s.At(37, 5).ch, 218);  // 38 - 1 to 42 + 1
  EXPECT_EQ(s.At(43, 7).ch, 217);
  EXPECT_EQ(s.Text(37, 7, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(s.Text(39, 6, 2), "Hi");
}

TEST_F(MessageBoxTest, WideVariantCentresInThirtyOneWithShadow) {
  Keys({kEnter});
  MessageBoxWide(14, kBlack, kLightGrey, 6, "No Graphic Libraries Exist");
  const ScreenBuffer& s = Before(0);
  EXPECT_EQ(s.At(23, 14).ch, 218);  // 38 - 15 to 42 + 15, rows 14 to 16
  EXPECT_EQ(s.At(57, 16).ch, 217);
  // In the 31 columns from 25 to 55 the 26 characters leave five blanks, two of them in front, so
  // the text starts at column 27.
  EXPECT_EQ(s.Text(27, 15, 26), "No Graphic Libraries Exist");
  EXPECT_EQ(s.At(27, 15).fg, kBlack);
  EXPECT_EQ(s.At(27, 15).bg, kLightGrey);
  EXPECT_EQ(s.Text(26, 16, 29), "[ Press Any Key to Continue ]");
  EXPECT_EQ(s.At(22, 15).fg, kDarkGrey);  // shadow
}

}  // namespace
}  // namespace morv
