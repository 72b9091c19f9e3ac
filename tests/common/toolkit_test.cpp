/*
 * Drives the text-mode toolkit without a terminal and checks what it leaves behind: cells and
 * cursor in TheScreen(), tones at the speaker, and updates counted by the backend. Screen
 * positions are column then row, counted from 1 on an 80 by 25 screen. The screen and the Kit()
 * settings are shared state, so a test sets the switches it needs before the call they affect. The
 * last tests cover the text helpers and the code page 437 tables, which need no screen.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

#include <utility>
#include <vector>

#include "common/text/cp437.h"
#include "common/text/text.h"
#include "common/toolkit/console.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/kit_reset.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "tests/common/headless_fixture.h"

namespace morv {
namespace {

// Resets the shared toolkit before each test, since one may end with windows still open, as
// ScreenSlotErrorsAreSilent does with ten.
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
  // A copy of the whole screen, so the comparison at the end also covers the shadow cells, which
  // lie outside the window's frame.
  ScreenBuffer before = TheScreen();
  // Columns 10 to 20 and rows 5 to 8, so the shadow falls in column 9 and row 9. The frame starts
  // with 218, the single-line top left corner.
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
  // Ten windows can be open at once; the eleventh call leaves the count at 10.
  for (int i = 0; i < 11; ++i) OpenWindow(1, 1, 5, 5, kWhite, kBlack, 1);
  EXPECT_EQ(OpenWindowCount(), 10);
}

TEST_F(ToolkitTest, ConsoleWritesWrapScrollAndStayOnTheScreen) {
  PutText(1, 1, kWhite, kBlack, "top");
  // a and b fill columns 79 and 80 of the last row, then the screen scrolls: they end up in row
  // 24, and c starts a blank row 25.
  PlaceCursor(79, 25);
  ConWrite("abc");
  EXPECT_EQ(TheScreen().Text(79, 24, 2), "ab");
  EXPECT_EQ(TheScreen().Text(1, 25, 2), "c ");
  EXPECT_EQ(TheScreen().cursor_col, 2);
  // Positions off the screen are pulled to the nearest edge: column 0 to 1, row 30 to 25.
  PlaceCursor(0, 30);
  ConWrite("x");
  EXPECT_EQ(TheScreen().Text(1, 25, 1), "x");
}

using SoundTest = HeadlessFixture;
using Tones = std::vector<std::pair<int, int>>;

TEST_F(SoundTest, BoxHumAndFallingSweepOnClose) {
  Kit().window_sound = true;
  OpenWindow(10, 5, 31, 8, kWhite, kBlack, 1);
  EXPECT_EQ(speaker.tones, (Tones{{90 * 31, 1}}));
  speaker.tones.clear();
  CloseWindow();
  Tones sweep;
  // One tone a column from right to left, with the length in whole fifteenths: 2 at columns 31 and
  // 30, 1 down to 15, then 0. The zero-length tones are still sent to the speaker.
  for (int c = 31; c >= 10; --c) sweep.emplace_back(c * 90, c / 15);
  EXPECT_EQ(speaker.tones, sweep);

  Kit().window_sound = false;
  speaker.tones.clear();
  OpenWindow(10, 5, 31, 8, kWhite, kBlack, 1);
  CloseWindow();
  EXPECT_TRUE(speaker.tones.empty());
}

TEST_F(SoundTest, GrowingWindowHumsAtEachStepWithoutDelay) {
  PutText(1, 6, kWhite, kBlue, std::string(80, 'x'));
  ScreenBuffer before = TheScreen();
  // The ordinary window serves as the model: the growing one must end in exactly the same screen.
  OpenWindow(4, 6, 78, 18, kWhite, kBlack, 6);
  ScreenBuffer plain = TheScreen();
  CloseWindow();
  Kit().window_sound = true;
  OpenGrowWindow(4, 6, 78, 18, kWhite, kBlack, 6);
  EXPECT_EQ(TheScreen(), plain);
  // The tones alone pace the growth; a delay added to the steps would show here.
  EXPECT_EQ(backend.delayed_ms, 0);
  // The hum rises from the centre out to column 78.
  ASSERT_GT(speaker.tones.size(), 30u);
  for (std::size_t i = 1; i < speaker.tones.size(); ++i)
    EXPECT_GE(speaker.tones[i].first, speaker.tones[i - 1].first);
  EXPECT_EQ(speaker.tones.back(), std::make_pair(90 * 78, 1));
  EXPECT_GT(backend.presents, 30);  // each step shows while it hums
  Kit().window_sound = false;
  CloseWindow();
  EXPECT_EQ(TheScreen(), before);

  // A silent speaker: the same window, without a terminal update a step.
  SilentSpeaker silent;
  SetSpeaker(&silent);
  Kit().window_sound = true;
  // The audible run above has already counted updates, so the count starts afresh.
  backend.presents = 0;
  OpenGrowWindow(4, 6, 78, 18, kWhite, kBlack, 6);
  EXPECT_EQ(TheScreen(), plain);
  EXPECT_EQ(backend.presents, 0);
  Kit().window_sound = false;
  CloseWindow();
}

TEST_F(SoundTest, KeyClickOnReadKeyOnly) {
  Kit().key_click = true;
  Keys({'a', 'b'});
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(speaker.tones, (Tones{{100, 5}}));
  // ReadKeyDirect takes its key from the same queue but adds no click, so the one tone from
  // ReadKey remains the only one.
  EXPECT_EQ(ReadKeyDirect(), 'b');
  EXPECT_EQ(speaker.tones.size(), 1u);
}

TEST_F(SoundTest, ReadKeyFromIgnoresTypedCharactersOfTheSameCode) {
  // A typed ƒ has the code of Alt-S.
  Keys({TypedChar(kAltS), 'x', 'y', kAltS});
  // Qualified because the fixture's own Keys, which queues input, hides the function that makes a
  // key set. The call discards ƒ and x, takes y as Y, shows it and moves to the next row; Alt-S
  // stays queued for the second call.
  EXPECT_EQ(ReadKeyFrom(morv::Keys({'Y'}), true), 'Y');
  EXPECT_EQ(TheScreen().Text(1, 1, 1), "Y");
  EXPECT_EQ(TheScreen().cursor_row, 2);
  EXPECT_EQ(ReadKeyFrom(morv::Keys({kAltS}), false), kAltS);
}

TEST(TextHelpers, Table) {
  EXPECT_EQ(RepeatChar(0, 'x'), "");
  // A count above 80 gives a single character, not 80 of them.
  EXPECT_EQ(RepeatChar(81, 'x'), "x");
  EXPECT_EQ(RepeatChar(80, 'x').size(), 80u);
  // Of the 5 spare places 2 go left and 3 right: the odd one goes after the text.
  EXPECT_EQ(CentreIn("ab", 7, '.'), "..ab...");
  EXPECT_EQ(RightAlign("ab", 4, ' '), "  ab");
  EXPECT_EQ(Trim(TrimMode::kBoth, ' ', "  a b "), "a b");
  EXPECT_EQ(Trim(TrimMode::kAll, ' ', "  a b "), "ab");
  // One character that is no digit makes the whole text 0; the leading 12 is not kept.
  EXPECT_EQ(TextToNumber("12x"), 0);
  EXPECT_EQ(TextToNumber("-42"), -42);
  EXPECT_EQ(LastChars(2, "abc"), "bc");
}

TEST(Cp437, GlyphsRoundTrip) {
  EXPECT_EQ(Cp437ToUtf8(1), "☺");
  EXPECT_EQ(Cp437ToUtf8(176), "░");
  EXPECT_EQ(Cp437ToUtf8(127), "⌂");
  // Coming back to the same code also proves that no two codes from 1 up share a Unicode
  // character.
  for (int c = 1; c < 256; ++c) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(c))), c) << c;
}

// Two codes fold alike exactly when Unicode makes them one letter in two
// cases, as the C library's UTF-8 locale says.
TEST(Cp437, FoldCaseJoinsTheCodesUnicodeCasesAlike) {
  // Passed to each case function directly, so the thread's own locale stays as it is.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  ASSERT_NE(utf8, nullptr);
  const auto unicode = [&](int c) { return static_cast<wint_t>(Cp437ToUnicode(static_cast<uint8_t>(c))); };
  for (int a = 1; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b) {
      const bool alike = towlower_l(unicode(a), utf8) == towlower_l(unicode(b), utf8) ||
                         towupper_l(unicode(a), utf8) == towupper_l(unicode(b), utf8);
      const bool folded = FoldCase(std::string(1, static_cast<char>(a))) == FoldCase(std::string(1, static_cast<char>(b)));
      EXPECT_EQ(folded, alike) << Cp437ToUtf8(static_cast<uint8_t>(a)) << " " << Cp437ToUtf8(static_cast<uint8_t>(b));
    }
  freelocale(utf8);
  // Folding goes to the capital beyond ASCII too: 81, ü, becomes 9A, Ü, while 9A stays.
  EXPECT_EQ(FoldCase("J\x81rgen M\x9Aller \xE1"), "J\x9ARGEN M\x9ALLER \xE1");  // ß has no capital here
}

}  // namespace
}  // namespace morv
