// The text look: the font that holds code page 437, cairo's subsets of it
// copied into our files, read back by poppler's tools.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <bitset>
#include <string>
#include <vector>

#include "common/render/font_subset.h"
#include "common/render/label_pages.h"
#include "common/render/pdf_objects.h"
#include "common/render/pdf_pages.h"
#include "common/render/pdf_state.h"
#include "common/render/prepared_text.h"
#include "common/text/cp437.h"
#include "tests/common/command_output.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

bool Printable(int code) { return code >= 0x20 && code != 0x7F; }

const TextFont& Font() {
  std::string why;
  const TextFont* font = TheTextFont(why);
  if (!font) ADD_FAILURE() << why;
  return *font;
}

// Every character the printer prints has its glyph; all but the two spaces put ink down.
TEST(TextFont, HoldsEveryPrintedCharacter) {
  const TextFont& font = Font();
  for (int code = 0x20; code < 256; ++code) {
    if (!Printable(code)) continue;
    EXPECT_NE(font.glyphs[static_cast<std::size_t>(code)], 0u) << std::hex << code;
    EXPECT_EQ(font.inked[static_cast<std::size_t>(code)], code != 0x20 && code != 0xFF) << std::hex << code;
  }
  EXPECT_NEAR(font.advance, 0.602, 0.001);
}

// Labels of ASCII take the subset made with the font; others get their own,
// which shows their characters too.
TEST(TextFont, ACommonSubsetOrOneOfTheirOwn) {
  std::string why;
  std::bitset<256> ascii, umlauts;
  for (char c : std::string("Label 12, Street")) ascii.set(static_cast<uint8_t>(c));
  umlauts = ascii;
  umlauts.set(0x8E);
  const auto first = SubsetFor(ascii, why), again = SubsetFor(ascii, why), own = SubsetFor(umlauts, why);
  ASSERT_TRUE(first && own) << why;
  EXPECT_EQ(first, again);
  EXPECT_NE(first, own);
  EXPECT_FALSE(first->characters[0x8E].present);
  EXPECT_TRUE(own->characters[0x8E].present);
  EXPECT_TRUE(own->characters['L'].present);
}

// A file of every character: each read back as itself, from one font
// subset copied into each update of our own.
TEST(TextFont, EveryCharacterReadsBackFromThePdf) {
  if (RunShellCommand("pdftotext -v 2>&1").status != 0) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  ScratchDir dir;
  // Lines of 32 characters, each read back as a line.
  std::vector<std::string> lines(1);
  for (int code = 0x21; code < 0xFF; ++code) {
    if (!Printable(code)) continue;
    if (lines.back().size() == 32) lines.emplace_back();
    lines.back() += static_cast<char>(code);
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  bytes += "\x1B\x02\n";
  const LabelPages pages(bytes, 34 * 12);
  std::string error;
  ASSERT_TRUE(AppendPdf("ALL.pdf", LabelPageSet(pages, Look::kText), error)) << error;
  ASSERT_TRUE(AppendPdf("ALL.pdf", LabelPageSet(pages, Look::kDots), error)) << error;
  ASSERT_TRUE(AppendPdf("ALL.pdf", LabelPageSet(pages, Look::kText), error)) << error;
  std::string page;
  for (const std::string& line : lines) page += Cp437ToUtf8(line) + "\n";
  const std::string text = RunShellCommand("pdftotext -enc UTF-8 ALL.pdf -").output;
  const std::size_t first = text.find(page);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(page, first + page.size()), std::string::npos) << "the third page\n" << text;
  const std::string fonts = RunShellCommand("pdffonts ALL.pdf").output;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every font embedded\n" << fonts;
}

// References are renumbered where they stand as values, never inside a
// string; nested values parse.
TEST(PdfObjects, RenumbersReferencesOnly) {
  const std::string object = "<< /A 3 0 R /B [1 0 R (not 3 0 R \\) 1 0 R) <4142>] /C << /D 12 0 R >> /E [5 0] >>";
  EXPECT_EQ(ReferencesIn(object), (std::vector<int>{3, 1, 12}));
  std::string out;
  ASSERT_TRUE(Renumbered(object, {{1, 101}, {3, 103}, {12, 112}}, out));
  EXPECT_EQ(out, "<< /A 103 0 R /B [101 0 R (not 3 0 R \\) 1 0 R) <4142>] /C << /D 112 0 R >> /E [5 0] >>");
  EXPECT_FALSE(Renumbered(object, {{1, 101}}, out));
  PdfValue value;
  ASSERT_TRUE(ParsePdfValue(object, value));
  ASSERT_NE(value.Find("B"), nullptr);
  EXPECT_EQ(value.Find("B")->items[1].text, "not 3 0 R ) 1 0 R");
  EXPECT_EQ(value.Find("B")->items[2].text, "AB");
  EXPECT_EQ(value.Find("C")->Find("D")->reference, 12);
  for (const char* bad : {"<< /A >>", "[1 2", "<< 1 2 >>", "(open", "<< /A 1 >> extra"})
    EXPECT_FALSE(ParsePdfValue(bad, value)) << bad;
}

// A content stream's operators with their operands.
TEST(PdfObjects, ReadsContentOperators) {
  std::vector<PdfOperation> ops;
  ASSERT_TRUE(ParseContent("BT\n10 0 0 -10 0 50 Tm\n/f-0-0 1 Tf\n(AB\\304)Tj [<0001> -3 <0002>]TJ\nET", ops));
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[1].op, "Tm");
  EXPECT_EQ(ops[1].operands.size(), 6u);
  EXPECT_EQ(ops[2].operands[0].text, "f-0-0");
  EXPECT_EQ(ops[3].operands[0].text, "AB\xC4");
  EXPECT_EQ(ops[4].operands[0].items.size(), 3u);
  EXPECT_FALSE(ParseContent("1 2", ops)) << "operands without their operator";
}

}  // namespace
}  // namespace morv
