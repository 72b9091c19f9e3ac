// The ANSI.SYS interpreter: sequences and the screens they make, pictures
// drawn as ANSI art is drawn, and hostile bytes.
#include "common/toolkit/ansi_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/toolkit/kit_reset.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

class AnsiWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetToolkit(); }
  const ScreenBuffer& Draw(const std::string& bytes) {
    AnsiWriter writer;
    writer.Write(bytes);
    return TheScreen();
  }
};

TEST_F(AnsiWriterTest, SequencesAndTheScreensTheyMake) {
  struct Case {
    std::string bytes;
    int col, row;
    std::string text;  // from (col, row)
    int fg, bg;        // of that cell
    int cursor_col, cursor_row;
  };
  const std::string x80(80, 'x');
  const Case cases[] = {
      {"AB", 1, 1, "AB", 7, 0, 3, 1},
      {"A\r\nB", 1, 2, "B", 7, 0, 2, 2},
      {"A\nB", 2, 2, "B", 7, 0, 3, 2},  // a line feed alone goes down only
      {"\x1b[5;10HX", 10, 5, "X", 7, 0, 11, 5},
      {"\x1b[3;3H\x1b[HX", 1, 1, "X", 7, 0, 2, 1},
      {"\x1b[;5fX", 5, 1, "X", 7, 0, 6, 1},
      {"\x1b[99;99HX", 80, 24, "X", 7, 0, 1, 25},  // the last cell scrolls the screen
      {"\x1b[99999999999999999999;2HX", 2, 25, "X", 7, 0, 3, 25},
      {"\x1b[10;10H\x1b[2A\x1b[3C\x1b[B\x1b[DX", 12, 9, "X", 7, 0, 13, 9},
      {"\x1b[5A\x1b[5D\x1b[0AX", 1, 1, "X", 7, 0, 2, 1},
      {"\x1b[1;33;44mX", 1, 1, "X", kYellow, kBlue, 2, 1},
      {"\x1b[1;31mA\x1b[0mB", 2, 1, "B", 7, 0, 3, 1},
      {"\x1b[1;31mA\x1b[mB", 2, 1, "B", 7, 0, 3, 1},
      {"\x1b[5;32mX", 1, 1, "X", kGreen + kBlink, 0, 2, 1},
      {"\x1b[7;31;42mX", 1, 1, "X", kGreen, kRed, 2, 1},
      {"\x1b[8;31;44mX", 1, 1, "X", kBlue, kBlue, 2, 1},
      {"\x1b[34;1;30mX", 1, 1, "X", kDarkGrey, 0, 2, 1},
      {"\x1b[44mAAAA\x1b[2J", 1, 1, "    ", 7, kBlue, 1, 1},
      {"ABCDEF\x1b[1;3H\x1b[K", 1, 1, "AB    ", 7, 0, 3, 1},
      {"ABCDEF\x1b[1;3H\x1b[1K", 1, 1, "   DEF", 7, 0, 3, 1},
      {"AB\r\nCD\x1b[1;2H\x1b[J", 1, 1, "A ", 7, 0, 2, 1},
      {"\x1b[3;4H\x1b[s\x1b[10;10H\x1b[uX", 4, 3, "X", 7, 0, 5, 3},
      {x80 + "Y", 1, 2, "Y", 7, 0, 2, 2},
      {x80 + "\r\nY", 1, 3, "Y", 7, 0, 2, 3},  // a full row and its line end make two
      {"\x1b[=7l" + x80 + "YZ", 79, 1, "xZ", 7, 0, 80, 1},
      {"\x1b[?7l\x1b[?7h" + x80 + "Y", 1, 2, "Y", 7, 0, 2, 2},
      {"A\tB", 1, 1, "A       B", 7, 0, 10, 1},
      {"AB\bC", 1, 1, "AC", 7, 0, 3, 1},
      {"\x01\x03\x7f\x9b", 1, 1, "\x01\x03\x7f\x9b", 7, 0, 5, 1},  // glyphs, not controls
      {"\x1b]0;T\aX", 1, 1, "\x1b]0;TX", 7, 0, 7, 1},             // not a driver sequence: shown
      {"\x1b[6nX", 1, 1, "X", 7, 0, 2, 1},                         // never answered
      {"\x1b[0;68;\"dir\";13pX", 1, 1, "X", 7, 0, 2, 1},           // keys never redefined
      {"\x1b[=3hX", 1, 1, "X", 7, 0, 2, 1},                        // screen modes change nothing
      {"\x1b[1 qX", 1, 1, "X", 7, 0, 2, 1},                        // foreign sequences come to nothing
      {"\x1b[1\r\x1b[2;1HX", 1, 2, "X", 7, 0, 2, 2},              // a control ends a sequence
  };
  for (const Case& c : cases) {
    ResetToolkit();
    const ScreenBuffer& s = Draw(c.bytes);
    std::string where = ::testing::PrintToString(c.bytes);
    EXPECT_EQ(s.Text(c.col, c.row, static_cast<int>(c.text.size())), c.text) << where;
    EXPECT_EQ(s.At(c.col, c.row).fg, c.fg) << where;
    EXPECT_EQ(s.At(c.col, c.row).bg, c.bg) << where;
    EXPECT_EQ(s.cursor_col, c.cursor_col) << where;
    EXPECT_EQ(s.cursor_row, c.cursor_row) << where;
  }
}

TEST_F(AnsiWriterTest, ALineEndOnTheLastRowScrolls) {
  std::string bytes = "\x1b[41mTOP";
  for (int i = 0; i < 24; ++i) bytes += "\r\n";
  bytes += "BOT\r\n";
  const ScreenBuffer& s = Draw(bytes);
  EXPECT_EQ(s.Text(1, 1, 3), "   ");
  EXPECT_EQ(s.Text(1, 24, 3), "BOT");
  EXPECT_EQ(s.At(1, 25).bg, kRed);  // the new row in the colours of the moment
  EXPECT_EQ(s.cursor_row, 25);
}

TEST_F(AnsiWriterTest, HostileAndRandomBytesStayOnTheScreen) {
  std::string hostile = "\x1b]0;EVIL TITLE\a\x1b]52;c;ZWNobyBldmls\a\x1bP1$qm\x1b\\\x1b[21t\x1b[14t"
                        "\x9b" "6n\x9d" "0;x\x07\x1b[" + std::string(400, '1') + "m\x1b[\"" + std::string(400, 'q');
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) hostile += static_cast<char>(random() % 4 == 0 ? 27 : random() % 256);
  for (std::size_t i = 0; i < hostile.size(); i += 1000) {
    Draw(hostile.substr(i, 1000));
    ASSERT_TRUE(ScreenBuffer::Inside(TheScreen().cursor_col, TheScreen().cursor_row)) << i;
  }
}

// A picture drawn as ANSI art is drawn: a framed title whose rows fill the
// screen's width and run on without line ends, cursor moves for spacing, a
// saved and restored position around a blinking word, then a line end after
// a full row.
TEST_F(AnsiWriterTest, APictureInTheWayAnsiArtIsDrawn) {
  const std::string top = "\xc9" + std::string(78, '\xcd') + "\xbb";     // ╔═…═╗
  const std::string bottom = "\xc8" + std::string(78, '\xcd') + "\xbc";  // ╚═…═╝
  const std::string picture = "\x1b[2J\x1b[1;33;41m" + top +
                              "\x1b[0;36m\xba\x1b[30CLABELS\x1b[42C\xba" +
                              "\x1b[s\x1b[10;20H\x1b[5;1;32mBLINK\x1b[u\x1b[0m" + bottom + "\r\nX";
  const ScreenBuffer& s = Draw(picture);
  EXPECT_EQ(s.Text(1, 1, 80), top);
  EXPECT_EQ(s.At(80, 1), (Cell{0xBB, kYellow, kRed}));
  EXPECT_EQ(s.At(1, 2), (Cell{0xBA, kCyan, kBlack}));
  EXPECT_EQ(s.Text(32, 2, 6), "LABELS");
  EXPECT_EQ(s.Text(38, 2, 42), std::string(42, ' '));
  EXPECT_EQ(s.At(80, 2), (Cell{0xBA, kCyan, kBlack}));
  EXPECT_EQ(s.Text(20, 10, 5), "BLINK");
  EXPECT_EQ(s.At(20, 10).fg, kLightGreen + kBlink);
  EXPECT_EQ(s.Text(1, 3, 80), bottom);
  EXPECT_EQ(s.At(1, 3).fg, kLightGrey);
  EXPECT_EQ(s.Text(1, 4, 80), std::string(80, ' '));  // a full row and its line end make two
  EXPECT_EQ(s.Text(1, 5, 1), "X");
  EXPECT_EQ(s.cursor_col, 2);
  EXPECT_EQ(s.cursor_row, 5);
}

}  // namespace
}  // namespace morv
