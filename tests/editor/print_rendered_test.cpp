// The pdf: and print: targets: each print command rendered as label pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/toolkit/keyboard.h"
#include "editor/print_runs.h"
#include "common/printer/printer_target.h"
#include "common/printer/rendered_channels.h"
#include "common/render/pdf_pages.h"
#include "common/sheets/sheet_template.h"
#include "common/text/cp437.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/common/pdf_words.h"
#include "tests/common/wait_until.h"
#include "tests/editor/print_fixture.h"

namespace morv {
namespace {

// What pdfinfo says of a PDF ("" when it cannot be run).
std::string PdfInfo(const std::string& args) {
  std::FILE* run = popen(("pdfinfo " + args + " 2>/dev/null").c_str(), "r");
  if (!run) return "";
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, run)) out += buf;
  pclose(run);
  return out;
}

bool HavePdfInfo() { return std::system("pdfinfo -v >/dev/null 2>&1") == 0; }

class RenderedTargetTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    List().Settings.NextLabel = 2;
    SetLabel({"A"});
  }
  void Single() {
    Keys({kRight, kRight, kEnter});
    PrintRun();
  }
  void Multi3() {
    Keys({kLeft, kEnter, '3', kEnter});
    PrintRun();
  }
};

// A text label: a line of 34 characters of 1/10 inch, however short its
// text, and (5 + 2) lines of 1/6 inch.
const char* const kLabelPage = "size:  244.8 x 84 pts";

TEST_F(RenderedTargetTest, PdfTargetAppendsAPagePerLabelOfEachCommand) {
  if (!HavePdfInfo()) GTEST_SKIP() << "no pdfinfo (poppler-utils)";
  SetPrinterChannel(MakePrinterChannel("pdf:LABELS.pdf", nullptr));
  Single();
  EXPECT_NE(PdfInfo("LABELS.pdf").find("Pages:           1\n"), std::string::npos);
  Multi3();
  BlankLabel();  // a blank label: a page of its own
  const std::string info = PdfInfo("-f 1 -l 5 LABELS.pdf");
  EXPECT_NE(info.find("Pages:           5\n"), std::string::npos) << info;
  for (int page = 1; page <= 5; ++page)
    EXPECT_NE(info.find("Page    " + std::to_string(page) + " " + kLabelPage), std::string::npos) << info;
}

// What pdftotext reads of a PDF's pages, in the order they were written
// (its own reading order puts words of double width on lines of their own).
std::string PdfText(const std::string& pdf) {
  return RunShellCommand("pdftotext -raw -enc UTF-8 '" + pdf + "' - 2>/dev/null").output;
}

// The page's lines as text in its embedded font, whatever their mode,
// characters above 7Fh as themselves; the printer's dots hold no text.
TEST_F(RenderedTargetTest, PdfTargetPagesGiveTheirLinesBack) {
  if (!HavePdfInfo()) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  // Code page 437: "Grüße aus Köln", "ÄÖÜ É Ñ Å Ç ½ ░▒▓ ─┼─".
  const std::string lines[] = {"Normal Gr\x81\xE1" "e aus K\x94ln", "Condensed \x8E\x99\x9A \x90 \xA5 \x8F \x80",
                               "Underlined \xAB", "Enlarged words", "\xB0\xB1\xB2 \xC4\xC5\xC4"};
  SetLabel({lines[0], lines[1], lines[2], lines[3], lines[4]}, {kNormal, kCondensed, kUnderlined, kEnlarged, kNormal});
  for (Look look : {Look::kText, Look::kDots}) {
    SCOPED_TRACE(look == Look::kText ? "text" : "dots");
    std::filesystem::remove("LABELS.pdf");
    SetPrinterChannel(MakePrinterChannel("pdf:LABELS.pdf", nullptr, PagePlan{.look = look}));
    Single();
    std::string expected;
    for (const std::string& line : lines) expected += Cp437ToUtf8(line) + "\n";
    EXPECT_EQ(PdfText("LABELS.pdf"), look == Look::kText ? expected + "\f" : "\f");
  }
}

TEST_F(RenderedTargetTest, PrintTargetSubmitsAPdfOfTheLabelSize) {
  const std::string lp = (dir.path() / "fake-lp").string();
  std::ofstream(lp) << "#!/bin/sh\necho \"$@\" >> " << (dir.path() / "args").string() << "\ncat > "
                    << (dir.path() / "job.pdf").string() << "\n";
  chmod(lp.c_str(), 0755);
  SetPrinterChannel(std::make_unique<PrintChannel>("Office Laser", lp));
  Multi3();
  // 244.8 x 84 points: 245 x 84, in hundredths of a millimetre rounded up.
  EXPECT_EQ(FileText("args"), "-d Office Laser -o media=Custom.86.44x29.64mm\n");
  EXPECT_EQ(FileText("job.pdf").substr(0, 5), "%PDF-");
  if (HavePdfInfo()) {
    EXPECT_NE(PdfInfo("job.pdf").find("Pages:           3\n"), std::string::npos);
  }
}

// A real CUPS queue whose printer writes PDF files (cups-pdf, set up by
// .ci/run, which names the queue and the folder the printer writes to).
class RealQueue {
 public:
  RealQueue() : queue_(std::getenv("MORV_TEST_CUPS_QUEUE")), out_(std::getenv("MORV_TEST_CUPS_OUTPUT")) {
    if (!out_) return;
    std::filesystem::create_directories(out_, ignored_);
    before_ = Printed();
  }
  const char* queue() const { return HavePdfInfo() && out_ ? queue_ : nullptr; }
  // What pdfinfo says of the file the printer writes once it holds `pages`
  // pages ("" when none came within 30 s): it writes a while after the job.
  std::string PrintedInfo(int pages, std::string* file = nullptr) {
    std::string info;
    const std::string wanted = "Pages:           " + std::to_string(pages) + "\n";
    WaitUntil(
        [&] {
          if (Printed() <= before_) return false;
          std::filesystem::path newest;
          for (const auto& e : std::filesystem::directory_iterator(out_, ignored_))
            if (newest.empty() || e.last_write_time() > std::filesystem::last_write_time(newest)) newest = e.path();
          info = PdfInfo("'" + newest.string() + "'");
          if (file) *file = newest.string();
          return info.find(wanted) != std::string::npos;
        },
        30000, 200);
    return info.find(wanted) != std::string::npos ? info : "";
  }

 private:
  std::size_t Printed() {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(out_, ignored_)) n += e.path().extension() == ".pdf";
    return n;
  }

  const char *queue_, *out_;
  std::error_code ignored_;
  std::size_t before_ = 0;
};

// The page size pdfinfo gives.
std::pair<double, double> PageSize(const std::string& info) {
  double width = 0, height = 0;
  const std::size_t at = info.find("Page size:");
  if (at != std::string::npos) std::sscanf(info.substr(at).c_str(), "Page size: %lf x %lf", &width, &height);
  return {width, height};
}

// The job is printed, a page of the label's size each.
TEST_F(RenderedTargetTest, PrintTargetPrintsOnARealCupsQueue) {
  RealQueue real;
  if (!real.queue()) GTEST_SKIP() << "no CUPS queue to print on";
  SetPrinterChannel(std::make_unique<PrintChannel>(real.queue(), "lp"));
  Multi3();
  const std::string info = real.PrintedInfo(3);
  ASSERT_FALSE(info.empty()) << "no page of three came out of " << real.queue();
  // The page of a label, 3.4 x 1.1667 inch: whole points, none of it cut off.
  const auto [width, height] = PageSize(info);
  EXPECT_GE(width, 244.8);
  EXPECT_LT(width, 246);
  EXPECT_GE(height, 84);
  EXPECT_LT(height, 85);
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// MORVEK_SHEET: morvek's print commands fill the cells of one sheet after
// another, the user told after each which cell comes next.
class SheetTargetTest : public RenderedTargetTest {
 protected:
  void SetUp() override {
    RenderedTargetTest::SetUp();
    if (!HavePdftotext()) GTEST_SKIP() << "no pdftotext (poppler-utils)";
    std::string why;
    ASSERT_TRUE(FindSheet("Avery L7160", plan.sheet.emplace().sheet, why)) << why;
    cells = SheetCells(plan.sheet->sheet);
  }
  // A print command of `copies` of a label with the word `word`, the note
  // after it answered; what the note box said.
  std::string Print(const std::string& word, int copies) {
    SetLabel({word});
    if (copies == 1) {
      Keys({kRight, kRight, kEnter, kEnter});
    } else {
      Keys({kLeft, kEnter});
      for (char c : std::to_string(copies)) Keys({c});
      Keys({kEnter, kEnter});
    }
    PrintRun();
    return backend.seen.empty() ? "" : Cp437ToUtf8(backend.seen.back().Text(1, 12, 80));
  }
  // The cells (from 0) of `page` that hold `word`.
  std::vector<std::size_t> CellsOf(const std::multimap<std::string, PdfWord>& words, const std::string& word,
                                   int page) const {
    std::vector<std::size_t> at;
    auto [from, to] = words.equal_range(word);
    for (auto w = from; w != to; ++w)
      for (std::size_t c = 0; c < cells.size(); ++c)
        if (w->second.page == page && w->second.Inside(cells[c])) at.push_back(c);
    std::sort(at.begin(), at.end());
    return at;
  }

  PagePlan plan;
  std::vector<SheetArea> cells;
};

// pdf: holds the sheet as it stands after each command: its page drawn
// again with the new labels after the old, never a sheet per command; a
// page another program added ends that, and the next labels go on a page of
// their own in the cells after, the earlier left where they are.
TEST_F(SheetTargetTest, PdfHoldsTheSheetAsItStandsAfterEachCommand) {
  SetPrinterChannel(MakePrinterChannel("pdf:SHEET.pdf", nullptr, plan));
  EXPECT_NE(Print("ONE", 1).find("Avery L7160: the next label goes to cell 2 of 21"), std::string::npos) << "the note";
  EXPECT_NE(Print("TWO", 3).find("cell 5 of 21"), std::string::npos) << "the note";
  std::multimap<std::string, PdfWord> words = PdfWords("SHEET.pdf");
  EXPECT_NE(PdfInfo("SHEET.pdf").find("Pages:           1\n"), std::string::npos);
  EXPECT_EQ(CellsOf(words, "ONE", 0), (std::vector<std::size_t>{0}));
  EXPECT_EQ(CellsOf(words, "TWO", 0), (std::vector<std::size_t>{1, 2, 3}));

  // Another program's page after ours.
  const std::string other = "OTHER\r\n\x1B\x02\n";
  const LabelPages others(other, kLabelLineDots);
  std::string error;
  ASSERT_TRUE(AppendPdf("SHEET.pdf", LabelPageSet(others, Look::kText), error)) << error;
  EXPECT_NE(Print("SIX", 1).find("cell 6 of 21"), std::string::npos) << "the note";
  EXPECT_NE(Print("MORE", 17).find("cell 2 of 21"), std::string::npos) << "the note";
  words = PdfWords("SHEET.pdf");
  EXPECT_NE(PdfInfo("SHEET.pdf").find("Pages:           4\n"), std::string::npos);
  EXPECT_EQ(CellsOf(words, "ONE", 2), (std::vector<std::size_t>{})) << "printed once";
  EXPECT_EQ(CellsOf(words, "SIX", 2), (std::vector<std::size_t>{4}));
  EXPECT_EQ(CellsOf(words, "MORE", 2).size(), 16u);
  EXPECT_EQ(CellsOf(words, "MORE", 3), (std::vector<std::size_t>{0}));
  EXPECT_EQ(words.count("ONE") + words.count("TWO") + words.count("SIX") + words.count("MORE"), 1u + 3 + 1 + 17);
}

// A sheet job on a real queue: one A4 page, the labels' text on it.
TEST_F(SheetTargetTest, PrintTargetPrintsASheetOnARealCupsQueue) {
  RealQueue real;
  if (!real.queue()) GTEST_SKIP() << "no CUPS queue to print on";
  SetPrinterChannel(std::make_unique<PrintChannel>(real.queue(), "lp", plan));
  Print("SHEETED", 3);
  ASSERT_TRUE(EndPrintRun());
  std::string file;
  const std::string info = real.PrintedInfo(1, &file);
  ASSERT_FALSE(info.empty()) << "no sheet came out of " << real.queue();
  const auto [width, height] = PageSize(info);
  EXPECT_NEAR(width, 595, 1);
  EXPECT_NEAR(height, 842, 1);
  EXPECT_EQ(PdfWords(file).count("SHEETED"), 3u);
}

// print: gets each sheet when it is full and the last, partly filled, when
// the printing ends: no sheet twice, no label left out.
TEST_F(SheetTargetTest, PrintQueueGetsFullSheetsThenTheRest) {
  const std::string lp = (dir.path() / "fake-lp").string();
  std::ofstream(lp) << "#!/bin/sh\necho \"$@\" >> " << (dir.path() / "args").string() << "\nn=$(wc -l < "
                    << (dir.path() / "args").string() << ")\ncat > " << (dir.path() / "job").string() << "$n.pdf\n";
  chmod(lp.c_str(), 0755);
  SetPrinterChannel(std::make_unique<PrintChannel>("Office Laser", lp, plan));
  EXPECT_NE(Print("FIRST", 20).find(" the next label goes to cell 21 of 21; 20 wait for a full sheet "),
            std::string::npos) << "the note";
  EXPECT_FALSE(std::filesystem::exists("args"));
  EXPECT_NE(Print("SECOND", 3).find("cell 3 of 21; 2 wait"), std::string::npos) << "the note";
  EXPECT_EQ(FileText("args"), "-d Office Laser -o media=A4\n");
  ASSERT_TRUE(EndPrintRun());
  EXPECT_EQ(FileText("args"), "-d Office Laser -o media=A4\n-d Office Laser -o media=A4\n");
  const auto first = PdfWords("job1.pdf"), second = PdfWords("job2.pdf");
  EXPECT_EQ(first.count("FIRST"), 20u);
  EXPECT_EQ(CellsOf(first, "SECOND", 0), (std::vector<std::size_t>{20}));
  EXPECT_EQ(CellsOf(second, "SECOND", 0), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(second.count("FIRST"), 0u);
}

}  // namespace
}  // namespace morv
