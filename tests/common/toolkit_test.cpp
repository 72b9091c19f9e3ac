#include <gtest/gtest.h>

#include "common/toolkit/cp437.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/text.h"
#include "common/toolkit/windows.h"

namespace morv {
namespace {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetToolkit(); }
};

TEST_F(ToolkitTest, PutTextWrapsPastColumn80) {
  PutText(79, 3, kWhite, kBlue, "abcd");
  EXPECT_EQ(TheScreen().Text(79, 3, 2), "ab");
  EXPECT_EQ(TheScreen().Text(1, 4, 2), "cd");
  EXPECT_EQ(TheScreen().At(1, 4).bg, kBlue);
}

TEST_F(ToolkitTest, CentredPlacement) {
  PutCentred(1, kWhite, kBlack, "abcd");  // 40 - 2
  EXPECT_EQ(TheScreen().Text(38, 1, 4), "abcd");
  PutBetween(10, 70, 2, kWhite, kBlack, "Getting Label");  // span 61, len 13 -> +24
  EXPECT_EQ(TheScreen().Text(34, 2, 13), "Getting Label");
}

TEST_F(ToolkitTest, WindowRestoresBackgroundAndShadow) {
  PutText(1, 1, kWhite, kBlack, std::string(80, 'x'));
  for (int r = 2; r <= 25; ++r) PutText(1, r, kWhite, kBlack, std::string(80, 'x'));
  ScreenBuffer before = TheScreen();
  OpenWindow(10, 5, 20, 8, kWhite, kBlue, 6);
  EXPECT_EQ(TheScreen().At(10, 5).ch, 218);
  EXPECT_EQ(TheScreen().At(11, 6).ch, ' ');
  EXPECT_EQ(TheScreen().At(9, 6).fg, kDarkGrey);   // left shadow from the second row
  EXPECT_EQ(TheScreen().At(9, 5).fg, kWhite);
  EXPECT_EQ(TheScreen().At(9, 9).fg, kDarkGrey);   // one row below
  EXPECT_EQ(TheScreen().At(18, 9).fg, kDarkGrey);  // bottom shadow to two before the last
  EXPECT_EQ(TheScreen().At(19, 9).fg, kWhite);
  CloseWindow();
  EXPECT_EQ(TheScreen(), before);
}

TEST_F(ToolkitTest, ScreenSlotErrorsAreSilent) {
  RestoreScreen(3);
  SaveScreen(11);
  for (int i = 0; i < 11; ++i) OpenWindow(1, 1, 5, 5, kWhite, kBlack, 1);
  EXPECT_EQ(OpenWindowCount(), 10);
}

TEST(TextHelpers, Table) {
  EXPECT_EQ(RepeatChar(0, 'x'), "");
  EXPECT_EQ(RepeatChar(81, 'x'), "x");
  EXPECT_EQ(RepeatChar(80, 'x').size(), 80u);
  EXPECT_EQ(CentreIn("ab", 7, '.'), "..ab...");
  EXPECT_EQ(RightAlign("ab", 4, ' '), "  ab");
  EXPECT_EQ(Trim(TrimMode::kBoth, ' ', "  a b "), "a b");
  EXPECT_EQ(Trim(TrimMode::kAll, ' ', "  a b "), "ab");
  EXPECT_EQ(TextToNumber("12x"), 0);
  EXPECT_EQ(TextToNumber("-42"), -42);
  EXPECT_EQ(LastChars(2, "abc"), "bc");
}

TEST(Cp437, GlyphsRoundTrip) {
  EXPECT_EQ(Cp437ToUtf8(1), "☺");
  EXPECT_EQ(Cp437ToUtf8(176), "░");
  EXPECT_EQ(Cp437ToUtf8(127), "⌂");
  for (int c = 1; c < 256; ++c) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(c))), c) << c;
}

}  // namespace
}  // namespace morv
