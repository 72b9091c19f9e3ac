// morvprint --sheet: labels onto the cells of glabels-data's templates, read
// back from the PDF by pdftotext -bbox: each label's words inside its cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/render/sheet_pages.h"
#include "common/sheets/sheet_template.h"
#include "tests/common/command_output.h"
#include "tests/common/pdf_words.h"
#include "tests/common/scoped_environment.h"
#include "tests/editor/print_fixture.h"
#include "tools/print/morvprint.h"

namespace morv {
namespace {

using Word = PdfWord;

class SheetPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    if (!HavePdftotext()) GTEST_SKIP() << "no pdftotext (poppler-utils)";
    std::string why;
    ASSERT_TRUE(FindSheet("Avery L7160", sheet, why)) << why;
    cells = SheetCells(sheet);
    ASSERT_EQ(cells.size(), 21u);
    MakeDefaultList();
  }
  // Labels L1 ... Ln, each line's words its own ("L7 line 3"), every fourth
  // with its picture.
  static void WriteList(int labels) {
    std::vector<LabelRecord> records{BlankRecord()};
    records[0].bytes[kFormatVersionOffset] = kFormatVersion;
    for (int k = 1; k <= labels; ++k) {
      LabelRecord r = Named("L" + std::to_string(k));
      for (int i = 1; i <= kLineCount; ++i) {
        r.SetLine(i, "L" + std::to_string(k) + " line" + std::to_string(i));
        r.SetMode(i, static_cast<uint8_t>(1 + (k + i) % 4));
        r.SetJustification(i, static_cast<uint8_t>(1 + i % 3));
      }
      r.SetGraphicFlag(k % 4 == 0 ? 1 : 2);
      for (int b = 4; b < kPictureSize; ++b) r.Picture()[b] = static_cast<uint8_t>(b * 7 + k);
      records.push_back(r);
    }
    records.push_back(BlankRecord());
    WriteRecords("SHEET.LST", records);
  }
  int Morvprint(std::vector<std::string> args) {
    err.str("");
    std::ostringstream out;
    args.push_back("SHEET");
    const int rc = RunPrint(args, out, err, false, std::chrono::milliseconds(1));
    TellPrinterOnScreen();
    return rc;
  }
  // Where label k's first word (on its first line) is, in each copy.
  static std::vector<Word> Copies(const std::multimap<std::string, Word>& words, int k) {
    std::vector<Word> found;
    auto [from, to] = words.equal_range("L" + std::to_string(k));
    for (auto w = from; w != to; ++w) found.push_back(w->second);
    return found;
  }

  SheetTemplate sheet;
  std::vector<SheetArea> cells;
  std::ostringstream err;
};

// 25 labels: two A4 pages, the 21 cells of the first and 4 of the second,
// across then down, every word of each label inside its own cell; the
// next label's cell said.
TEST_F(SheetPrintTest, TwentyFiveLabelsOnTwoSheetsEachInsideItsCell) {
  WriteList(25);
  ASSERT_EQ(Morvprint({"--printer", "pdf:OUT.pdf", "--sheet", "avery l7160"}), 0) << err.str();
  EXPECT_NE(err.str().find("Avery L7160: the next label goes to cell 5 of 21"), std::string::npos) << err.str();
  EXPECT_NE(RunShellCommand("pdfinfo OUT.pdf").output.find("Pages:           2\n"), std::string::npos);
  const auto words = PdfWords("OUT.pdf");
  for (int k = 1; k <= 25; ++k) {
    SCOPED_TRACE("label " + std::to_string(k));
    const SheetArea& cell = cells[static_cast<std::size_t>((k - 1) % 21)];
    const std::vector<Word> first = Copies(words, k);
    ASSERT_EQ(first.size(), 5u) << "the label's name starts each of its lines";
    for (const Word& w : first) {
      EXPECT_EQ(w.page, (k - 1) / 21);
      EXPECT_TRUE(w.Inside(cell)) << w.x0 << "," << w.y0 << " " << w.x1 << "," << w.y1;
    }
  }
  for (int i = 1; i <= kLineCount; ++i) EXPECT_EQ(words.count("line" + std::to_string(i)), 25u) << i;
}

// From cell 20, each label twice: label 1 in cells 20 and 21, label 2 in
// cells 1 and 2 of the next sheet.
TEST_F(SheetPrintTest, FirstCellAndCopies) {
  WriteList(3);
  ASSERT_EQ(Morvprint({"--printer", "pdf:OUT.pdf", "--sheet", "Avery L7160", "--first", "20", "--copies", "2"}), 0)
      << err.str();
  EXPECT_NE(err.str().find("cell 5 of 21"), std::string::npos) << err.str();
  const auto words = PdfWords("OUT.pdf");
  struct Expected {
    int label, page;
    std::size_t cell;
  };
  for (const Expected& e : {Expected{1, 0, 19}, {1, 0, 20}, {2, 1, 0}, {2, 1, 1}, {3, 1, 2}, {3, 1, 3}}) {
    const std::vector<Word> found = Copies(words, e.label);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&](const Word& w) { return w.page == e.page && w.Inside(cells[e.cell]); }))
        << "label " << e.label << " in cell " << e.cell + 1 << " of page " << e.page + 1;
  }
  EXPECT_EQ(Copies(words, 1).size(), 10u) << "two copies of five lines";
}

// --offset moves every word by as much, in millimetres, negative too.
TEST_F(SheetPrintTest, OffsetMovesEverything) {
  WriteList(2);
  ASSERT_EQ(Morvprint({"--printer", "pdf:PLAIN.pdf", "--sheet", "Avery L7160"}), 0) << err.str();
  ASSERT_EQ(Morvprint({"--printer", "pdf:MOVED.pdf", "--sheet", "Avery L7160", "--offset", "5,-2.5"}), 0) << err.str();
  const auto plain = PdfWords("PLAIN.pdf"), moved = PdfWords("MOVED.pdf");
  ASSERT_EQ(plain.size(), moved.size());
  for (auto p = plain.begin(), m = moved.begin(); p != plain.end(); ++p, ++m) {
    EXPECT_NEAR(m->second.x0 - p->second.x0, 5 * 72 / 25.4, 0.05) << p->first;
    EXPECT_NEAR(m->second.y0 - p->second.y0, -2.5 * 72 / 25.4, 0.05) << p->first;
  }
}

// morvview --sheet makes the same sheets of the printer file morvek (or
// morvprint to a file:) leaves as morvprint --sheet makes of the list.
TEST_F(SheetPrintTest, MorvviewMakesTheSameSheetsFromAPrinterFile) {
  WriteList(23);
  ASSERT_EQ(Morvprint({"--printer", "pdf:PRINTED.pdf", "--sheet", "Avery L7160"}), 0) << err.str();
  ASSERT_EQ(Morvprint({"--printer", "file:LABELS.PRN"}), 0) << err.str();
  const CommandResult view = RunShellCommand(std::string(MORV_BIN_DIR) +
                                             "/morvview --sheet 'avery L7160' --pdf VIEWED.pdf LABELS.PRN 2>&1");
  ASSERT_EQ(view.status, 0) << view.output;
  EXPECT_NE(view.output.find("23 labels on 2 sheets of Avery L7160"), std::string::npos) << view.output;
  const auto printed = PdfWords("PRINTED.pdf"), viewed = PdfWords("VIEWED.pdf");
  ASSERT_EQ(printed.size(), viewed.size());
  for (auto p = printed.begin(), v = viewed.begin(); p != printed.end(); ++p, ++v) {
    EXPECT_EQ(p->first, v->first);
    EXPECT_EQ(p->second.page, v->second.page);
    EXPECT_NEAR(p->second.x0, v->second.x0, 0.01) << p->first;
    EXPECT_NEAR(p->second.y0, v->second.y0, 0.01) << p->first;
  }
}

// print: takes each full sheet as a job and the last at the end; where the
// last job is refused, its labels are the ones not delivered, said so.
TEST_F(SheetPrintTest, APrintQueueTakesFullSheetsThenTheLast) {
  WriteList(25);
  std::filesystem::create_directory("bin");
  std::ofstream("bin/lp") << "#!/bin/sh\nn=$(ls job*.pdf 2>/dev/null | wc -l)\n"
                             "if [ \"$n\" -ge 1 ] && [ -e REFUSE ]; then cat >/dev/null; echo 'lp: out of paper' >&2; exit 1; fi\n"
                             "cat > job$((n + 1)).pdf\n";
  std::filesystem::permissions("bin/lp", std::filesystem::perms::owner_all);
  const std::string path = "PATH=" + std::filesystem::absolute("bin").string() + ":" + std::getenv("PATH");
  {
    ScopedEnvironment env({path});
    ASSERT_EQ(Morvprint({"--printer", "print:Office", "--sheet", "Avery L7160"}), 0) << err.str();
  }
  EXPECT_EQ(PdfWords("job1.pdf").count("line1"), 21u);
  EXPECT_EQ(PdfWords("job2.pdf").count("line1"), 4u);
  for (const char* job : {"job1.pdf", "job2.pdf"}) std::filesystem::remove(job);
  std::ofstream("REFUSE").close();
  {
    ScopedEnvironment env({path});
    EXPECT_EQ(Morvprint({"--printer", "print:Office", "--sheet", "Avery L7160"}), kNotAllPrinted);
  }
  EXPECT_NE(err.str().find("21 of 25 labels delivered; label 22 (L22): "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("lp: out of paper"), std::string::npos) << err.str();
}

// What cannot be printed on sheets is refused before anything is printed.
TEST_F(SheetPrintTest, RefusalsSayWhy) {
  WriteList(1);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--printer", "file:OUT.PRN", "--sheet", "Avery L7160"}, "--sheet prints on pdf:PATH and print:QUEUE"},
      {{"--printer", "pdf:OUT.pdf", "--sheet", "Avery L7160", "--first", "22"}, "Avery L7160 has 21 labels"},
      {{"--printer", "pdf:OUT.pdf", "--first", "2"}, "go with --sheet"},
      {{"--printer", "pdf:OUT.pdf", "--sheet", "Avery L7160", "--offset", "5"}, "--offset is X,Y"},
      {{"--printer", "pdf:OUT.pdf", "--sheet", "Avery L7160", "--offset", "400,0"}, "off the paper"},
      {{"--printer", "pdf:OUT.pdf", "--copies", "0"}, "--copies is a number"},
      {{"--printer", "pdf:OUT.pdf", "--look", "sharp"}, "--look is text or dots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Morvprint(c.args), kPrintUsage);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists("OUT.PRN") || std::filesystem::exists("OUT.pdf"));
  }
}

// A label placed in a cell: at its real size where the printable area
// holds it, else shrunk alike both ways, centred either way.
TEST(SheetPlacement, RealSizeOrShrunkAndCentred) {
  SheetTemplate sheet;
  sheet.label_width = 200;
  sheet.label_height = 100;
  sheet.markup_margin = 10;
  sheet.layouts = {SheetLayout{}};
  const SheetArea cell{50, 70, 200, 100};
  struct Case {
    double width, height;
    LabelPlace place;
  };
  const Case cases[] = {
      {100, 40, {100, 100, 1}},         // fits: centred at its size
      {360, 40, {60, 110, 0.5}},        // too wide: half, by the width
      {90, 160, {127.5, 80, 0.5}},      // too high: half, by the height
  };
  for (const Case& c : cases) {
    const LabelPlace p = PlaceInCell(sheet, cell, c.width, c.height);
    EXPECT_NEAR(p.x, c.place.x, 1e-9) << c.width;
    EXPECT_NEAR(p.y, c.place.y, 1e-9) << c.width;
    EXPECT_NEAR(p.scale, c.place.scale, 1e-9) << c.width;
  }
}

}  // namespace
}  // namespace morv
