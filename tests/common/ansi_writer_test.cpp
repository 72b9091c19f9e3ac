// The ANSI.SYS interpreter: sequences and the screens they make, pictures
// drawn by others checked against a reference renderer, and hostile bytes.
#include "common/toolkit/ansi_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/platform/terminal_colours.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "tests/common/file_contents.h"
#include "tests/common/scratch_dir.h"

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

// Runs a command line; true when it ended with 0.
bool Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Pictures made by others (the examples of Debian's ansilove package, BSD
// licensed) drawn here and by ansilove: each cell's 8 x 16 dots of the
// reference hold only the colours of our cell.
TEST_F(AnsiWriterTest, RealPicturesMatchAReferenceRenderer) {
  const std::filesystem::path examples = "/usr/share/doc/ansilove/examples";
  if (!std::filesystem::exists(examples) || !Shell("command -v ansilove convert >/dev/null"))
    GTEST_SKIP() << "needs the ansilove package and imagemagick";
  ScratchDir dir;
  int checked = 0;
  for (const char* name : {"burps/bs-ansilove.ans", "burps/bs-alove.ans", "cleaner/cl!-al02.ans", "cleaner/cl!-al05.ans", "nail/n-silove.ans"}) {
    std::string file = FileText(examples / name);
    ASSERT_TRUE(Shell("ansilove -q -o ref.png '" + (examples / name).string() + "' && convert ref.png ref.rgb"))
        << name;
    std::vector<uint8_t> rgb = FileBytes("ref.rgb");
    const int height = static_cast<int>(rgb.size() / (640 * 3) / 16);
    ResetToolkit();
    std::string picture = file.substr(0, file.find('\x1a'));
    Draw(picture);
    // A picture taller than the screen has scrolled, by one row more when
    // nothing but colour changes follows its last line end: its last rows
    // are shown.
    std::string tail = picture.substr(picture.rfind('\n') + 1);
    const bool ends_with_line_end = tail.find_first_not_of("\x1b[0123456789;m") == std::string::npos;
    const int first = std::max(0, height + ends_with_line_end - kRows);
    for (int row = 1; row <= std::min(height - first, kRows); ++row) {
      for (int col = 1; col <= kCols; ++col) {
        const Cell& cell = TheScreen().At(col, row);
        uint32_t fg = VgaRgb(cell.fg & 15), bg = VgaRgb(cell.bg);
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 8; ++x) {
            std::size_t at = (static_cast<std::size_t>((first + row - 1) * 16 + y) * 640 + (col - 1) * 8 + x) * 3;
            uint32_t dot = uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
            ASSERT_TRUE(dot == fg || dot == bg) << name << " column " << col << " row " << row << " char "
                                                << int{cell.ch} << " dot " << std::hex << dot;
          }
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 5 * 80 * 20);
}

}  // namespace
}  // namespace morv
