#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/render/dot_font.h"
#include "common/render/label_pages.h"
#include "common/render/printer_stream.h"

namespace morv {
namespace {

std::vector<int64_t> RowsOf(const Paper& p) {
  std::vector<int64_t> ys;
  for (const HeadRow& r : p.rows) ys.push_back(r.y);
  return ys;
}

// The pins struck in column x of the head row at y (0 when none).
uint16_t PinsAt(const Paper& p, int64_t y, int x) {
  uint16_t pins = 0;
  for (const HeadRow& r : p.rows)
    if (r.y == y)
      r.ForEachColumn([&](DotColumn c) {
        if (c.x == x) pins |= c.pins;
      });
  return pins;
}

// What each code does to the paper: how far the head went, where the head
// struck, where labels begin and how many codes were skipped.
TEST(PrinterStream, EachCodeMakesItsPaper) {
  struct Case {
    const char* what;
    std::string bytes;
    int width;
    std::vector<int64_t> rows, tops;
    int skipped;
  };
  const Case cases[] = {
      {"normal: 10 per inch", "AB", 24, {0}, {0}, 0},
      {"SI condensed: 7 dots a character", "\x0F" "AB", 14, {0}, {0}, 0},
      {"SO enlarged: 5 per inch", "\x0E" "AB", 48, {0}, {0}, 0},
      {"condensed and enlarged", "\x0F\x0E" "AB", 28, {0}, {0}, 0},
      {"DC2 ends condensed", "\x0F" "A\x12" "B", 19, {0}, {0}, 0},
      {"DC2 ends enlarged", "\x0E" "A\x12" "B", 36, {0}, {0}, 0},
      {"CR goes back, LF on by 1/6 inch", "AB\r\nC", 24, {0, 12}, {0}, 0},
      {"ESC A n alone keeps the spacing", "\x1B" "A\x04\nB", 12, {12}, {0}, 0},
      {"ESC A n then ESC 2 sets n/72", "\x1B" "A\x04\x1B" "2\nB\r\n\nC", 12, {4, 12}, {0}, 0},
      {"ESC @ puts 1/6 inch back", "\x1B" "A\x04\x1B" "2\x1B@\nB", 12, {12}, {0}, 0},
      {"ESC @ ends the modes", "\x0F\x0E\x1B@AB", 24, {0}, {0}, 0},
      {"ESC L: one column each", std::string("\x1BL\x03\x00\x80\x01\xFF", 7), 3, {0}, {0}, 0},
      {"ESC L cut short by the end", std::string("\x1BL\x05\x00\x01", 5), 1, {0}, {0}, 0},
      {"unknown controls", "\x07" "A\x7F\x14", 12, {0}, {0}, 3},
      {"unknown escape, escape at the end", "\x1Bx" "A\x1B", 12, {0}, {0}, 2},
      {"label mark: the next label after its feeds", "A\r\n\x1B\x02\n\nB", 12, {0, 36}, {0, 36}, 0},
      {"label mark without feeds", "A\r\n\x1B\x02", 12, {0}, {0, 12}, 0},
      {"picture: CR after a LF ends its label",
       std::string("\x1BL\x01\x00\x01\r\n\x1BL\x01\x00\x01\r\n\n\rA", 17), 12, {0, 12, 36}, {0, 36}, 0},
      {"no picture, no label end at LF CR", "A\r\n\r\nB", 12, {0, 24}, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Paper p = RenderPrinterStream(c.bytes);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(RowsOf(p), c.rows);
    EXPECT_EQ(p.label_tops, c.tops);
    EXPECT_EQ(p.skipped, c.skipped);
  }
}

// A character column is two dots wide in Normal, one in Condensed, four in
// Enlarged; the rest of the cell stays clear.
TEST(PrinterStream, CharacterColumnsPerMode) {
  const uint16_t a0 = GlyphColumn('A', 0), a1 = GlyphColumn('A', 1);
  ASSERT_NE(a0, 0);
  Paper normal = RenderPrinterStream("A"), condensed = RenderPrinterStream("\x0F" "A"),
        enlarged = RenderPrinterStream("\x0E" "A");
  EXPECT_EQ(PinsAt(normal, 0, 0), a0);
  EXPECT_EQ(PinsAt(normal, 0, 1), a0);
  EXPECT_EQ(PinsAt(normal, 0, 2), a1);
  EXPECT_EQ(PinsAt(condensed, 0, 1), a1);
  EXPECT_EQ(PinsAt(condensed, 0, 6), 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(PinsAt(enlarged, 0, x), a0) << x;
  EXPECT_EQ(PinsAt(enlarged, 0, 4), a1);
  // Bit 7 of a bit-image byte is the top pin.
  Paper image = RenderPrinterStream(std::string("\x1BL\x03\x00\x80\x01\xFF", 7));
  EXPECT_EQ(PinsAt(image, 0, 0), 0x01);
  EXPECT_EQ(PinsAt(image, 0, 1), 0x80);
  EXPECT_EQ(PinsAt(image, 0, 2), 0xFF);
}

// The rows of a character that hold a dot, bit r for row r.
unsigned RowsWithDots(uint8_t code) {
  unsigned rows = 0;
  for (int c = 0; c < kGlyphColumns; ++c) rows |= GlyphColumn(code, c);
  return rows;
}

// A capital with a diacritic stands as high as the capitals (its letter
// from row 1, its diacritic on row 0, nothing below the baseline but a
// cedilla), and is never drawn as its small letter.
TEST(DotFont, AccentedCapitalsStandAsHighAsCapitals) {
  const std::pair<uint8_t, uint8_t> capital_small[] = {{0x8E, 0x84}, {0x99, 0x94}, {0x9A, 0x81}, {0x90, 0x82},
                                                       {0x8F, 0x86}, {0x80, 0x87}, {0xA5, 0xA4}};
  for (const auto& [capital, small] : capital_small) {
    SCOPED_TRACE(std::to_string(capital));
    EXPECT_EQ(RowsWithDots(capital) & 0x7F, 0x7Fu) << "every row from 0 to 6";
    EXPECT_EQ(RowsWithDots(capital) >> 7, capital == 0x80 ? 3u : 0u);
    EXPECT_NE(GlyphColumns(capital), GlyphColumns(small)) << "the small letter";
  }
  EXPECT_EQ(RowsWithDots('A'), 0x7Fu);
}

// The ninth pin under every column from the first underlined character to
// the last, spaces included; 1 and '1' switch it on, 0 and '0' off.
TEST(PrinterStream, UnderlineRunsUnderTheWholeCells) {
  constexpr uint16_t kNinth = 1u << 8;
  for (std::string on_off : {std::string("\x01\x00", 2), std::string("10")}) {
    SCOPED_TRACE(int(on_off[0]));
    Paper p = RenderPrinterStream("\x1B-" + on_off.substr(0, 1) + "A B\x1B-" + on_off.substr(1) + "C");
    for (int x = 0; x < 48; ++x) EXPECT_EQ((PinsAt(p, 0, x) & kNinth) != 0, x < 36) << x;
  }
}

// The play tells each character with its place and mode, and each bit
// image with its columns, apart; a page's marks are those on its rows.
TEST(PrinterStream, PlayKeepsCharactersAndImagesApart) {
  const std::string bytes =
      std::string("A\x0E" "B\x12\x1B-1C\x1B-0\x0F" "D\x1BL\x02\x00\x80\x01\r\nE", 22) + "\x1BL\x01\x00\x00";
  const PrintedMarks all = PlayMarks(bytes, {}, 0, 24);
  struct Expected {
    int64_t y;
    int x;
    char code;
    uint8_t mode;
  };
  const Expected glyphs[] = {{0, 0, 'A', 0},
                             {0, 12, 'B', kEnlargedMode},
                             {0, 36, 'C', kUnderlineMode},
                             {0, 48, 'D', kCondensedMode},
                             {12, 0, 'E', kCondensedMode}};
  ASSERT_EQ(all.glyphs.size(), std::size(glyphs));
  for (std::size_t k = 0; k < std::size(glyphs); ++k) {
    SCOPED_TRACE(glyphs[k].code);
    EXPECT_EQ(all.glyphs[k].y, glyphs[k].y);
    EXPECT_EQ(all.glyphs[k].x, glyphs[k].x);
    EXPECT_EQ(all.glyphs[k].code, static_cast<uint8_t>(glyphs[k].code));
    EXPECT_EQ(all.glyphs[k].mode, glyphs[k].mode);
  }
  // The blank image strikes nothing and is no mark.
  ASSERT_EQ(all.images.size(), 1u);
  EXPECT_EQ(all.images[0].x, 55);
  EXPECT_EQ(all.images[0].columns, std::string_view("\x80\x01", 2));
  // Rows from 4: the image's dots reach into them, the first line's characters do not.
  const PrintedMarks below = PlayMarks(bytes, {}, 4, 24);
  ASSERT_EQ(below.glyphs.size(), 1u);
  EXPECT_EQ(below.glyphs[0].code, 'E');
  EXPECT_EQ(below.images.size(), 1u);
}

// What a label printed ends at its label mark, below its bit images' eight
// pins and its lowest dot; its feed is not part of it.
TEST(PrinterStream, PrintedEndLeavesTheFeedOut) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int64_t> tops, ends;
  };
  const std::string pass("\x1BL\x01\x00\x00\r\n", 8);
  const Case cases[] = {
      // A stream's last label mark begins a label at its end.
      {"lines then the label mark", "A\r\n\r\n\x1B\x02\n\n\nB\r\n\x1B\x02\n", {0, 60, 84}, {24, 72, 84}},
      {"empty lines count to the mark", "\r\n\r\n\r\n\x1B\x02\n", {0, 48}, {36, 48}},
      {"a blank picture's pins", "\x1B" "A\x04\x1B" "2" + pass + pass + "\n\n\r" + pass, {0, 16}, {12, 24}},
      {"a descender below the last line", "g", {0}, {9}},
      {"nothing printed", "\n\n", {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Paper p = RenderPrinterStream(c.bytes, Kept::kMeasures);
    EXPECT_EQ(p.label_tops, c.tops);
    EXPECT_EQ(p.printed_ends, c.ends);
  }
}

// Pages are as high as the label pitch and as wide as the widest line; the
// last reaches below its lowest dot.
TEST(LabelPages, PitchWidthAndTheLastLabel) {
  Paper p = RenderPrinterStream("ABC\r\n\x1B\x02\nA\r\n\x1B\x02\nA");
  LabelCuts cuts = CutLabels(p);
  ASSERT_EQ(cuts.size(), 3u);
  EXPECT_EQ(cuts.width, 36);
  EXPECT_EQ(cuts.bottoms[0] - cuts.tops[0], 24);
  EXPECT_EQ(cuts.bottoms[2] - cuts.tops[2], 7);  // the capitals' seven rows
  EXPECT_EQ(CutLabels(p, 400).width, 400);
  // A stream that ends with its label feed makes no empty page after it.
  EXPECT_EQ(CutLabels(RenderPrinterStream("A\r\n\x1B\x02\n")).size(), 1u);
  EXPECT_EQ(CutLabels(RenderPrinterStream("")).size(), 0u);
  // A feed longer than any label stock is cut short.
  std::string feed(1000, '\n');
  EXPECT_EQ(CutLabels(RenderPrinterStream("A\r" + feed)).bottoms[0], kLongestPage);
}

// Codes of every kind in a random order: line spacings shorter than the
// head, so dots hang over the labels below; label marks with and without
// feeds; bit images; characters in every mode.
std::string RandomStream(unsigned seed) {
  std::mt19937 rng(seed);
  const std::string pieces[] = {"\r",   "\n",         "\x1B\x41\x02\x1B\x32", "\x1B\x41\x0C\x1B\x32", "\x1B\x02",
                                "AB",   "\x0F" "C",   "\x0E" "D\x12",         "\x1B-1E\x1B-0",       "\r\n\r",
                                "\x1B@", std::string("\x1BL\x03\x00\xFF\x81\x7E", 7), "\x07"};
  std::string s;
  for (int i = 0; i < 400; ++i) s += pieces[rng() % std::size(pieces)];
  return s;
}

// A page made alone, played again from a label's start, is the page cut
// from the whole paper, also where the dots above reach into it.
TEST(LabelPages, EachPageAloneIsThePageOfTheWholePaper) {
  std::string streams[] = {
      // Labels 4/72 inch apart: each A hangs over the next two.
      "\x1B\x41\x04\x1B\x32" "A\n\x1B\x02" "A\n\x1B\x02" "A\n\x1B\x02" "A\n\x1B\x02" "A\n\x1B\x02" "A",
      RandomStream(1), RandomStream(2), RandomStream(3)};
  for (const std::string& bytes : streams) {
    const Paper paper = RenderPrinterStream(bytes);
    const LabelCuts cuts = CutLabels(paper, 100);
    const LabelPages pages(bytes, 100);
    ASSERT_EQ(pages.size(), cuts.size());
    ASSERT_GT(pages.size(), 3u);
    EXPECT_EQ(pages.cuts().tops, cuts.tops);
    EXPECT_EQ(pages.cuts().bottoms, cuts.bottoms);
    EXPECT_EQ(pages.cuts().width, cuts.width);
    EXPECT_EQ(pages.skipped(), paper.skipped);
    for (std::size_t k = 0; k < pages.size(); ++k) EXPECT_EQ(pages.Page(k).bits, MakeLabelPage(paper, cuts, k).bits) << k;
  }
}

}  // namespace
}  // namespace morv
