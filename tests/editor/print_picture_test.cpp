#include <gtest/gtest.h>

#include <array>

#include "common/toolkit/keyboard.h"
#include "common/printer/picture_print.h"
#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

using Picture = std::array<uint8_t, kPictureSize>;

const std::string kOpening("\x1B\x41\x04\x1B\x32\r", 6);
const std::string kBitImage("\x1B\x4C\x58\x00", 4);

// One pass: its text row (if any), the bit image of its 88 column bytes, CR LF.
std::string Pass(const std::string& columns, const std::string& row = "") {
  return (row.empty() ? "" : row + "\r") + kBitImage + columns + "\r\n";
}
std::string Zeros() { return std::string(88, '\0'); }
std::string BlankLabelPasses() {
  std::string s;
  for (int p = 0; p < 13; ++p) s += Pass(Zeros());
  return s;
}

class PicturePrintTest : public PrintTest {
 protected:
  void Print(const Picture& p, const PrintRows& rows = {}, int16_t copies = 1, int feed = 2) {
    PrintPicture(p, rows, copies, feed);
  }
  Picture picture{};
};

TEST_F(PicturePrintTest, BlankPictureWithoutText) {
  Print(picture);
  EXPECT_EQ(printer->bytes, kOpening + BlankLabelPasses() + "\n\n\r" + kSixthInch);
  EXPECT_EQ(printer->checks, 1 + 13 * 90 + 1 + 1);  // every column byte checked on its own
}

TEST_F(PicturePrintTest, DotRowZeroBlackUsesTheTopPinOfPassZero) {
  for (int j = 0; j < 11; ++j) picture[static_cast<std::size_t>(4 + j)] = 0xFF;
  Print(picture, {}, 1, 0);
  std::string want = kOpening + Pass(std::string(88, '\x08'));
  for (int p = 1; p < 13; ++p) want += Pass(Zeros());
  EXPECT_EQ(printer->bytes, want + "\r" + kSixthInch);
}

TEST_F(PicturePrintTest, DotColumnZeroBlackTopToBottom) {
  for (int r = 0; r < 52; ++r) picture[static_cast<std::size_t>(4 + 11 * r)] = 0x80;
  Print(picture, {}, 1, 0);
  std::string pass = Pass('\x0F' + std::string(87, '\0'));
  std::string want = kOpening;
  for (int p = 0; p < 13; ++p) want += pass;
  EXPECT_EQ(printer->bytes, want + "\r" + kSixthInch);
}

TEST_F(PicturePrintTest, ColumnBytesTakeFourDotRowsPerPass) {
  // Pass 5 covers dot rows 20..23; dot column 17 is bit 40h of byte 2.
  picture[4 + 11 * 21 + 2] = 0x40;
  picture[4 + 11 * 23 + 2] = 0x40;
  picture[4 + 11 * 24 + 2] = 0x40;  // pass 6, top pin
  EXPECT_EQ(PassColumns(picture, 5)[17], 0x05);
  EXPECT_EQ(PassColumns(picture, 6)[17], 0x08);
  EXPECT_EQ(PassColumns(picture, 5)[16], 0x00);
  EXPECT_EQ(PassColumns(picture, 5)[18], 0x00);
}

TEST_F(PicturePrintTest, CopiesRepeatThePassesButNotTheOpeningNorTheClosing) {
  Print(picture, {}, 3, 1);
  std::string label = BlankLabelPasses() + "\n\r";
  EXPECT_EQ(printer->bytes, kOpening + label + label + label + kSixthInch);
}

TEST_F(PicturePrintTest, TextRowsGoOutOnTheirPasses) {
  SetLabel({"ONE", "TWO", "THREE", "FOUR", "FIVE"}, {1, 2, 1, 4, 1});
  PrintRows rows = BuildPrintRows(List().LabelBuffer);
  Print(picture, rows, 1, 5);
  const std::string gap(8, ' ');
  std::string want = kOpening;
  want += Pass(Zeros());
  want += Pass(Zeros(), gap + "ONE");
  want += Pass(Zeros());
  want += Pass(Zeros(), gap + "\x0F" "TWO\x12");
  want += Pass(Zeros());
  want += Pass(Zeros(), gap + "THREE");
  want += Pass(Zeros()) + Pass(Zeros());
  want += Pass(Zeros(), gap + "\x0E" "FOUR\x12");
  want += Pass(Zeros()) + Pass(Zeros());
  want += Pass(Zeros(), gap + "FIVE");
  want += Pass(Zeros());
  EXPECT_EQ(printer->bytes, want + "\n\n\n\n\n\r" + kSixthInch);
}

// A target that is always ready gets each copy as one piece, the opening
// with the first and the 1/6 inch with the last: the same bytes after one
// check a label.
TEST_F(PicturePrintTest, AnAlwaysReadyTargetGetsTheSameBytesALabelAtATime) {
  SetLabel({"ONE", "TWO", "THREE", "FOUR", "FIVE"}, {1, 2, 3, 4, 0});
  picture[40] = 0xA5;
  const PrintRows rows = BuildPrintRows(List().LabelBuffer);
  Print(picture, rows, 2, 3);
  const std::string checked = printer->bytes;
  printer->bytes.clear();
  printer->checks = 0;
  printer->always_ready = true;
  Print(picture, rows, 2, 3);
  EXPECT_EQ(printer->bytes, checked);
  EXPECT_EQ(printer->checks, 2);
}

// Given up inside a copy sent as one piece, the printer is owed the rest of
// that copy and the 1/6 inch, once: with what it got, the copy as it is
// printed whole.
TEST_F(PicturePrintTest, AnAlwaysReadyTargetGivenUpInsideACopyIsOwedItsRest) {
  SetLabel({"ONE", "TWO"});
  const PrintRows rows = BuildPrintRows(List().LabelBuffer);
  Print(picture, rows, 2, 3);
  const std::string whole = printer->bytes;
  const std::size_t copy = (whole.size() - kOpening.size() - kSixthInch.size()) / 2;
  struct Cut {
    const char* what;
    std::size_t taken;
    std::string printed;
  };
  const Cut cuts[] = {
      {"in the first copy", 100, whole.substr(0, kOpening.size() + copy) + kSixthInch},
      {"in the second copy", kOpening.size() + copy + 100, whole},
      {"in the last 1/6 inch", whole.size() - 2, whole},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    SetPrinterChannel(std::make_unique<ScriptedPrinter>());
    printer = static_cast<ScriptedPrinter*>(&ThePrinter());
    printer->always_ready = true;
    printer->write_budget = cut.taken;
    Keys({kEsc});  // at the off-line message after the failed write
    Print(picture, rows, 2, 3);
    EXPECT_EQ(printer->bytes.size(), cut.taken);
    EXPECT_EQ(printer->bytes + PrinterPort().owed, cut.printed);
  }
}

TEST_F(PicturePrintTest, EscAtTheFirstDataByteOfAPassStopsThere) {
  SetLabel({"ONE"});
  PrintRows rows = BuildPrintRows(List().LabelBuffer);
  // Ready for the opening and all of pass 0 (bit image, 88 bytes, CR LF),
  // the text row and bit image of pass 1; then no paper.
  std::deque<uint8_t> s(1 + 90 + 2, 0x90);
  s.push_back(0x30);
  printer->statuses = s;
  Keys({kEsc});
  Print(picture, rows, 3, 2);
  EXPECT_EQ(printer->bytes, kOpening + Pass(Zeros()) + std::string(8, ' ') + "ONE\r" + kBitImage);
  EXPECT_EQ(printer->checks, 1 + 90 + 3);
}

TEST_F(PicturePrintTest, EscAtTheOpeningSendsNothing) {
  Statuses({0x00});
  Keys({kEsc});
  Print(picture);
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(PicturePrintTest, AnyOtherKeyInsideAPictureWaitsOn) {
  Statuses({0x90, 0x90, 0x30});  // at the first column byte
  Keys({'x'});
  Print(picture);
  EXPECT_EQ(printer->bytes, kOpening + BlankLabelPasses() + "\n\n\r" + kSixthInch);
}

}  // namespace
}  // namespace morv
