// morvek's own print streams on the renderer's paper.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "common/printer/picture_print.h"
#include "common/render/label_pages.h"
#include "common/render/printer_stream.h"
#include "editor/print_runs.h"
#include "preview/png_roll.h"
#include "tests/common/command_output.h"
#include "tests/common/png_pixels.h"
#include "tests/common/scratch_dir.h"
#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

class LabelPaperTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    List().Settings.NextLabel = 2;
    printer->initialise_line = false;
  }
  static bool PictureDot(const std::array<uint8_t, kPictureSize>& p, int row, int col) {
    return p[static_cast<std::size_t>(4 + 11 * row + col / 8)] & (0x80 >> (col % 8));
  }
};

// The picture's dots land on the paper as its bits, 88 by 52 from the left
// edge, four rows below the head's top pin (the lower four of the eight
// bit-image pins); the text rows go out on passes 1, 3, 5, 8 and 11, to the
// right of the eight spaces.
TEST_F(LabelPaperTest, PictureDotsAreThePictureBitsBesideTheText) {
  std::array<uint8_t, kPictureSize> picture{};
  std::mt19937 rng(12);
  for (std::size_t b = 4; b < picture.size(); ++b) picture[b] = static_cast<uint8_t>(rng());
  SetLabel({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
  PrintPicture(picture, BuildPrintRows(List().LabelBuffer), 1, 5);
  const Paper paper = RenderPrinterStream(printer->bytes);
  const LabelCuts cuts = CutLabels(paper);
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts.bottoms[0] - cuts.tops[0], (13 + 5) * 4);
  const LabelPage page = MakeLabelPage(paper, cuts, 0);
  int wrong = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < 88; ++x) {
      const bool want = y >= 4 && y < 56 && PictureDot(picture, y - 4, x);
      wrong += page.Dot(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
  std::set<int64_t> text_rows;
  int first_text_column = page.width;
  for (const HeadRow& r : paper.rows)
    r.ForEachColumn([&](DotColumn c) {
      if (c.x >= 88) {
        text_rows.insert(r.y);
        first_text_column = std::min<int>(first_text_column, c.x);
      }
    });
  EXPECT_EQ(text_rows, (std::set<int64_t>{4, 12, 20, 32, 44}));
  EXPECT_GE(first_text_column, 8 * 12);
  EXPECT_EQ(paper.skipped, 0);
}

// A text label's five lines 1/6 inch apart, also after a picture label; each
// label its page, as high as its pitch.
TEST_F(LabelPaperTest, TextLinesAtOneSixthInchAfterAPicture) {
  SetLabel({"A", "B", "C", "D", "E"});
  std::array<uint8_t, kPictureSize> picture{};
  picture[4] = 0x80;
  PrintPicture(picture, BuildPrintRows(List().LabelBuffer), 2, 2);
  ResetPrinter();
  PrintLabelText();
  const Paper paper = RenderPrinterStream(printer->bytes);
  const LabelCuts cuts = CutLabels(paper);
  ASSERT_EQ(cuts.size(), 3u);
  const int64_t text_top = 2 * (13 + 2) * 4;
  EXPECT_EQ(cuts.tops, (std::vector<int64_t>{0, 60, text_top}));
  EXPECT_EQ(cuts.bottoms[2] - cuts.tops[2], (5 + 2) * 12);
  std::vector<int64_t> lines;
  for (const HeadRow& r : paper.rows)
    if (r.y >= text_top) lines.push_back(r.y - text_top);
  EXPECT_EQ(lines, (std::vector<int64_t>{0, 12, 24, 36, 48}));
}

// morvview --png of an Auto run of three labels: one roll of three pages at
// 3 by 5 pixels a dot, a grey cut line at the top of the second and third,
// and the unknown code at the end counted.
TEST_F(LabelPaperTest, MorvviewWritesTheRollOfAnAutoRun) {
  ScratchDir dir;
  std::vector<LabelRecord> records{BlankRecord()};
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    LabelRecord r = Named(name);
    r.SetLine(1, name);
    records.push_back(r);
  }
  records.push_back(BlankRecord());
  WriteRecords("TEST.LST", records);
  List().ListName = "TEST";
  OpenList();
  List().LabelCount = 3;
  PrintAuto();
  std::FILE* prn = std::fopen("AUTO.PRN", "wb");
  std::fputs((printer->bytes + "\x07").c_str(), prn);
  std::fclose(prn);

  std::FILE* run = popen(MORV_BIN_DIR "/morvview --png ROLL.png AUTO.PRN", "r");
  ASSERT_NE(run, nullptr);
  char said[256] = "";
  EXPECT_NE(std::fgets(said, sizeof said, run), nullptr);
  EXPECT_EQ(pclose(run), 0);
  EXPECT_STREQ(said, "AUTO.PRN: 3 labels, 3.40 inches wide; 1 unknown code skipped\n");

  PngPixels image = ReadPng("ROLL.png", PNG_FORMAT_GRAY);
  ASSERT_FALSE(image.pixels.empty());
  const std::vector<png_byte>& pixels = image.pixels;
  EXPECT_EQ(image.width, 34u * 12 * 3);
  EXPECT_EQ(image.height, 3u * (5 + 2) * 12 * 5);
  std::vector<png_uint_32> cut_rows;
  for (png_uint_32 y = 0; y < image.height; ++y) {
    const png_byte* row = &pixels[static_cast<std::size_t>(y) * image.width];
    if (std::none_of(row, row + image.width, [](png_byte b) { return b == 0xFF; })) cut_rows.push_back(y);
  }
  EXPECT_EQ(cut_rows, (std::vector<png_uint_32>{84 * 5, 2 * 84 * 5}));
}

// The bits a pixel a PNG file's header gives.
int PngBits(const std::string& path) {
  char header[25] = {};
  std::ifstream(path, std::ios::binary).read(header, sizeof header);
  return header[24];
}

// morvview --png of 1000 picture labels: files of whole labels, each at
// most 16,000 pixels high and as many labels as fit, that libpng reads
// back; the files after the first named OUT-2.png ... A label alone is
// black and white, 1 bit a pixel; a file with cut lines 2.
TEST_F(LabelPaperTest, MorvviewPngOfManyLabelsInFilesAViewerOpens) {
  ScratchDir dir;
  std::array<uint8_t, kPictureSize> picture{};
  std::mt19937 rng(3);
  for (std::size_t b = 4; b < picture.size(); ++b) picture[b] = static_cast<uint8_t>(rng());
  SetLabel({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
  PrintPicture(picture, BuildPrintRows(List().LabelBuffer), 1, 5);
  std::ofstream("ONE.PRN", std::ios::binary) << printer->bytes;
  std::ofstream many("MANY.PRN", std::ios::binary);
  for (int k = 0; k < 1000; ++k) many << printer->bytes;
  many.close();
  const png_uint_32 label = (13 + 5) * 4 * kPixelsDown;

  ASSERT_EQ(RunShellCommand(MORV_BIN_DIR "/morvview --png ONE.png ONE.PRN").status, 0);
  EXPECT_EQ(PngBits("ONE.png"), 1);
  EXPECT_EQ(ReadPng("ONE.png", PNG_FORMAT_GRAY).height, label);

  const CommandResult run = RunShellCommand(MORV_BIN_DIR "/morvview --png OUT.png MANY.PRN");
  EXPECT_EQ(run.status, 0);
  const png_uint_32 per_file = kTallestPng / label;
  const int files = static_cast<int>((1000 + per_file - 1) / per_file);
  const std::string said = "\n" + std::to_string(files) + " pictures: OUT.png to OUT-" + std::to_string(files) + ".png\n";
  EXPECT_TRUE(run.output.starts_with("MANY.PRN: 1000 labels") && run.output.ends_with(said)) << run.output;
  png_uint_32 rows = 0;
  for (int n = 1; n <= files; ++n) {
    const std::string name = RollFileName("OUT.png", n);
    const PngPixels image = ReadPng(name, PNG_FORMAT_GRAY);
    ASSERT_FALSE(image.pixels.empty()) << name;
    EXPECT_EQ(PngBits(name), 2) << name;
    EXPECT_EQ(image.height, n < files ? per_file * label : 1000 * label - rows) << name;
    rows += image.height;
  }
  EXPECT_FALSE(std::filesystem::exists(RollFileName("OUT.png", files + 1)));
}

// A file of the roll that cannot be written leaves none of them; a device
// is no file to write them to.
TEST_F(LabelPaperTest, MorvviewPngThatCannotBeWrittenLeavesNoFiles) {
  ScratchDir dir;
  SetLabel({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
  PrintLabelText();
  std::ofstream many("MANY.PRN", std::ios::binary);
  for (int k = 0; k < 100; ++k) many << printer->bytes;
  many.close();
  std::filesystem::create_directory("OUT-2.png");
  CommandResult run = RunShellCommand(MORV_BIN_DIR "/morvview --png OUT.png MANY.PRN 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "morvview: OUT-2.png: not a file (a directory)\n");
  EXPECT_FALSE(std::filesystem::exists("OUT.png"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);  // MANY.PRN, OUT-2.png

  std::ofstream("ONE.PRN", std::ios::binary) << printer->bytes;
  run = RunShellCommand(MORV_BIN_DIR "/morvview --png /dev/null ONE.PRN 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "morvview: /dev/null: not a file (a device)\n");
}

}  // namespace
}  // namespace morv
