// Label pages as PDF files: written whole, appended in updates, read back
// by poppler's tools; what a failed write leaves; files that are not ours.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/render/pages_ahead.h"
#include "common/render/pdf_pages.h"
#include "common/render/pdf_state.h"
#include "common/list/list_lock.h"
#include "common/render/pdf_writer.h"
#include "tests/common/command_output.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/common/held_lock.h"
#include "tests/common/png_pixels.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

// Pages drawn ahead come to the writer in order, every one, however the
// batches fall; a failed write ends it with what came before.
TEST(PagesAhead, InOrderUntilAWriteFails) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, kPagesABatch, 7 * kPagesABatch + 5}) {
    for (const std::size_t failing : {count, count / 2}) {
      std::vector<std::size_t> written;
      const bool ok = WritePagesDrawnAhead(
          count, [](std::size_t k) { return k; },
          [&](std::size_t page) { return written.size() != failing && (written.push_back(page), true); });
      EXPECT_EQ(ok, failing == count) << count << " pages, failing at " << failing;
      ASSERT_EQ(written.size(), failing);
      for (std::size_t k = 0; k < written.size(); ++k) ASSERT_EQ(written[k], k);
    }
  }
}

constexpr int kWidth = 34 * 12;

// The pages in the printer's dots.
LabelPageSet Dots(const LabelPages& pages) { return LabelPageSet(pages, Look::kDots); }

// Labels `from` to `to` of a roll, a line of text each, every page alike in size.
std::string Labels(int from, int to) {
  std::string bytes;
  for (int k = from; k <= to; ++k) bytes += "LABEL " + std::to_string(k) + "\r\n\x1B\x02\n";
  return bytes;
}

bool HavePopplerTools() { return RunShellCommand("pdfinfo -v >/dev/null 2>&1 && pdftoppm -v 2>&1").status == 0; }

int PageCount(const std::string& pdf) {
  const std::string info = RunShellCommand("pdfinfo '" + pdf + "' 2>&1").output;
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The pages of `pdf` as pdftoppm draws them, one grey image each.
std::vector<std::string> DrawnPages(const std::string& pdf, const std::string& prefix) {
  EXPECT_EQ(RunShellCommand("pdftoppm -r 24 -gray '" + pdf + "' " + prefix + " 2>&1").status, 0) << pdf;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().starts_with(prefix + "-")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> pages;
  for (const auto& f : files) pages.push_back(FileText(f));
  return pages;
}

// Ten digits, as a cross-reference entry has them.
std::string Padded(std::size_t offset) {
  std::string digits = std::to_string(offset);
  return std::string(10 - digits.size(), '0') + digits;
}

PdfState StateOf(const std::string& pdf) {
  PdfState state;
  const int fd = open(pdf.c_str(), O_RDONLY);
  EXPECT_TRUE(ReadPdfState(fd, state)) << pdf;
  close(fd);
  return state;
}

// Print jobs of one label up to hundreds, appended: the file holds the pages
// a single file of all the labels holds, drawn alike, its page tree three
// levels deep past 32 x 32 pages.
TEST(PdfFile, UpdatesAppendThePagesOfOneFile) {
  if (!HavePopplerTools()) GTEST_SKIP() << "no pdfinfo or pdftoppm (poppler-utils)";
  ScratchDir dir;
  std::string error;
  int first = 1;
  for (int job : {1, 1, 30, 2, 33, 64, 500, 469}) {
    const std::string bytes = Labels(first, first + job - 1);
    ASSERT_TRUE(AppendPdf("ROLL.pdf", Dots(LabelPages(bytes, kWidth)), error)) << error;
    first += job;
    if (first < 100) {
      EXPECT_EQ(PageCount("ROLL.pdf"), first - 1);
    }
  }
  const std::string all = Labels(1, first - 1);
  ASSERT_TRUE(WritePdf("ONE.pdf", Dots(LabelPages(all, kWidth)), error)) << error;
  EXPECT_EQ(PageCount("ROLL.pdf"), 1100);
  const PdfState state = StateOf("ROLL.pdf");
  EXPECT_EQ(state.edge.size(), 3u);
  EXPECT_EQ(state.edge.back().count, 1100);
  const std::vector<std::string> appended = DrawnPages("ROLL.pdf", "r"), whole = DrawnPages("ONE.pdf", "o");
  ASSERT_EQ(appended.size(), 1100u);
  EXPECT_TRUE(appended == whole) << "the pages differ";
  EXPECT_NE(appended[0], appended[1]) << "each label its own page";
  // The size of a page: 34 characters of 1/10 inch, two lines of 1/6 inch.
  EXPECT_NE(RunShellCommand("pdfinfo ROLL.pdf").output.find("Page size:       244.8 x 24 pts"), std::string::npos);
}

// A write or sync of an update that fails leaves the file byte for byte as
// it was, and the labels go into the next update; in either look, after a
// file of the other.
TEST(PdfFile, AFailedUpdateLeavesTheFileAsItWas) {
  for (Look look : {Look::kDots, Look::kText}) {
    SCOPED_TRACE(look == Look::kDots ? "dots" : "text");
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(AppendPdf("L.pdf", LabelPageSet(LabelPages(Labels(1, 3), kWidth), look == Look::kDots ? Look::kText : Look::kDots),
                          error))
        << error;
    const std::string before = FileText("L.pdf"), more = Labels(4, 1200);
    const LabelPages pages(more, kWidth);
    const LabelPageSet set(pages, look);
    FileOpCounts counted;
    {
      std::filesystem::copy_file("L.pdf", "COPY.pdf");
      FileFaults faults;
      ASSERT_TRUE(AppendPdf("COPY.pdf", set, error)) << error;
      counted = faults.counts();
    }
    ASSERT_GE(counted.Of(FileOp::kWrite), 3) << "an update of many pieces";
    for (const FaultPoint& p : kWriteFaults) {
      if (p.op == FileOp::kClose) continue;  // the update is synced by then
      FileFaults faults;
      Inject(faults, p, counted);
      EXPECT_FALSE(AppendPdf("L.pdf", set, error)) << p.name;
      EXPECT_TRUE(FileText("L.pdf") == before) << p.name;
    }
    ASSERT_TRUE(AppendPdf("L.pdf", set, error)) << error;
    EXPECT_EQ(StateOf("L.pdf").edge.back().count, 1200);
    EXPECT_TRUE(FileText("L.pdf") == FileText("COPY.pdf"));
  }
}

// An update waits for the lock another program's update holds, as a list
// does; given up, nothing is written and the reason says why.
TEST(PdfFile, AnUpdateTakesTheLockOfTheFile) {
  ScratchDir dir;
  std::string error;
  ASSERT_TRUE(AppendPdf("L.pdf", Dots(LabelPages(Labels(1, 2), kWidth)), error)) << error;
  const std::string before = FileText("L.pdf");
  static bool g_began = false;
  static constexpr LockWaitHooks kGiveUp{[](std::string_view) { g_began = true; }, [] { return true; }, [] {}};
  SetLockWaitHooks(&kGiveUp);
  {
    HeldLock other("L.pdf", F_WRLCK);
    EXPECT_FALSE(AppendPdf("L.pdf", Dots(LabelPages(Labels(3, 4), kWidth)), error));
  }
  SetLockWaitHooks(nullptr);
  EXPECT_TRUE(g_began);
  EXPECT_EQ(error, "in use by another program");
  EXPECT_TRUE(FileText("L.pdf") == before);
  // Once it is free the update goes in.
  ASSERT_TRUE(AppendPdf("L.pdf", Dots(LabelPages(Labels(3, 4), kWidth)), error)) << error;
  EXPECT_EQ(StateOf("L.pdf").edge.back().count, 4);
}

// A new file is written whole beside its name: a failure leaves nothing.
TEST(PdfFile, AFailedNewFileLeavesNothing) {
  ScratchDir dir;
  const std::string bytes = Labels(1, 400);
  const LabelPages pages(bytes, kWidth);
  std::string error;
  FileOpCounts counted;
  {
    FileFaults faults;
    ASSERT_TRUE(WritePdf("COUNT.pdf", Dots(pages), error)) << error;
    counted = faults.counts();
  }
  std::filesystem::remove("COUNT.pdf");
  for (const FaultPoint& p : kWriteFaults) {
    FileFaults faults;
    Inject(faults, p, counted);
    EXPECT_FALSE(AppendPdf("NEW.pdf", Dots(pages), error)) << p.name;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << p.name;
  }
  FileFaults faults;
  faults.FailAt(FileOp::kRename, 1, EXDEV);
  EXPECT_FALSE(WritePdf("NEW.pdf", Dots(pages), error));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // The folder's sync after the rename failing: the write's failure,
  // though the file has its name by then.
  faults.Clear();
  faults.FailAt(FileOp::kDirSync, 1, EIO);
  EXPECT_FALSE(WritePdf("NEW.pdf", Dots(pages), error));
  EXPECT_EQ(error, "NEW.pdf: Input/output error");
  EXPECT_EQ(faults.counts().Of(FileOp::kDirSync), 1);
}

// Only a file this suite wrote, as it wrote it, takes an update; any other
// stays as it is. An empty file holds no pages and is written anew.
TEST(PdfFile, OnlyOurOwnFilesTakeUpdates) {
  ScratchDir dir;
  std::string error;
  const std::string bytes = Labels(1, 2);
  const LabelPages pages(bytes, kWidth);
  ASSERT_TRUE(WritePdf("OURS.pdf", Dots(pages), error)) << error;
  const std::string ours = FileText("OURS.pdf");
  const std::size_t xref = ours.rfind("xref\n");
  const std::string updated_by_another =
      ours + "9 0 obj\n<< /Producer (another) >>\nendobj\nxref\n9 1\n" + Padded(ours.size()) +
      " 00000 n \ntrailer\n<< /Size 10 /Root 1 0 R /Prev " + std::to_string(xref) + " >>\nstartxref\n" +
      std::to_string(ours.size() + 41) + "\n%%EOF\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"notes", "my notes\n"},
      {"a newer PDF version", "%PDF-1.7" + ours.substr(8)},
      {"a byte after the end", ours + "\n"},
      {"the last byte cut off", ours.substr(0, ours.size() - 1)},
      {"a cross-reference entry changed", ours.substr(0, xref + 12) + "x" + ours.substr(xref + 13)},
      {"another program's update after ours", updated_by_another},
      {"a cross-reference section past the end", ours.substr(0, ours.rfind("startxref\n")) + "startxref\n99999999\n%%EOF\n"},
  };
  for (const Case& c : cases) {
    std::ofstream("OTHER.pdf", std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(AppendPdf("OTHER.pdf", Dots(pages), error)) << c.what;
    EXPECT_TRUE(FileText("OTHER.pdf") == c.bytes) << c.what;
  }
  std::ofstream("EMPTY.pdf").close();
  ASSERT_TRUE(AppendPdf("EMPTY.pdf", Dots(pages), error)) << error;
  EXPECT_TRUE(FileText("EMPTY.pdf") == ours);
  ASSERT_TRUE(AppendPdf("OURS.pdf", Dots(pages), error)) << error;
  EXPECT_EQ(StateOf("OURS.pdf").edge.back().count, 4);
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// Through a symbolic link the file it points to gets the pages, made beside
// it (a link to a file not yet there too); the link stays a link.
TEST(PdfFile, ALinkStaysALinkAndItsFileGetsThePages) {
  ScratchDir dir;
  std::filesystem::create_directories("shared/labels");
  std::filesystem::create_directory("here");
  std::filesystem::create_symlink("../shared/labels/roll.pdf", "here/L.pdf");  // relative, dangling
  std::filesystem::create_symlink("here/L.pdf", "CHAIN.pdf");                  // a link to the link
  const std::string first = Labels(1, 2), then = Labels(3, 3);
  std::string error;
  ASSERT_TRUE(AppendPdf("CHAIN.pdf", Dots(LabelPages(first, kWidth)), error)) << error;
  ASSERT_TRUE(AppendPdf("here/L.pdf", Dots(LabelPages(then, kWidth)), error)) << error;
  ASSERT_TRUE(AppendPdf("PLAIN.pdf", Dots(LabelPages(first, kWidth)), error)) << error;
  ASSERT_TRUE(AppendPdf("PLAIN.pdf", Dots(LabelPages(then, kWidth)), error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink("CHAIN.pdf"));
  EXPECT_TRUE(std::filesystem::is_symlink("here/L.pdf"));
  EXPECT_TRUE(FileText("shared/labels/roll.pdf") == FileText("PLAIN.pdf"));
  ASSERT_TRUE(WritePdf("here/L.pdf", Dots(LabelPages(then, kWidth)), error)) << error;
  ASSERT_TRUE(WritePdf("PLAIN.pdf", Dots(LabelPages(then, kWidth)), error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink("here/L.pdf"));
  EXPECT_TRUE(FileText("shared/labels/roll.pdf") == FileText("PLAIN.pdf"));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) files += e.is_regular_file() && !e.is_symlink();
  EXPECT_EQ(files, 2u) << "no temporary file left";
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

std::vector<uint8_t> RunLengthDecode(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  for (std::size_t i = 0; i < in.size() && in[i] != 128;) {
    const uint8_t n = in[i++];
    if (n < 128) {
      out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i), in.begin() + static_cast<std::ptrdiff_t>(i + n + 1));
      i += n + 1u;
    } else {
      out.insert(out.end(), 257u - n, in[i++]);
    }
  }
  return out;
}

TEST(PdfRunLength, DecodesToTheBytesAndEndsWithItsMark) {
  std::mt19937 rng(3);
  std::vector<std::vector<uint8_t>> inputs = {{}, {7}, {7, 7}, std::vector<uint8_t>(128, 0), std::vector<uint8_t>(129, 0),
                                              std::vector<uint8_t>(300, 0xFF)};
  std::vector<uint8_t> mixed;
  for (int k = 0; k < 2000; ++k) mixed.push_back(rng() % 3 ? 0 : static_cast<uint8_t>(rng()));
  inputs.push_back(mixed);
  std::vector<uint8_t> literal;
  for (int k = 0; k < 300; ++k) literal.push_back(static_cast<uint8_t>(k));
  inputs.push_back(literal);
  std::vector<uint8_t> encoded;
  for (const std::vector<uint8_t>& in : inputs) {
    RunLengthEncode(in, encoded);
    EXPECT_EQ(encoded.back(), 128);
    EXPECT_EQ(RunLengthDecode(encoded), in) << in.size();
  }
  RunLengthEncode(std::vector<uint8_t>{1, 2, 0, 0, 0}, encoded);
  EXPECT_EQ(encoded, (std::vector<uint8_t>{1, 1, 2, 254, 0, 128}));
}

// The page a reader draws at a pixel a dot is the label's dots: a picture
// of random dots beside text.
TEST(PdfFile, APageDrawnIsItsDots) {
  if (!HavePopplerTools()) GTEST_SKIP() << "no pdfinfo or pdftoppm (poppler-utils)";
  ScratchDir dir;
  std::mt19937 rng(5);
  std::string bytes = "\x1B\x41\x04\x1B\x32\r";
  for (int pass = 0; pass < 13; ++pass) {
    if (pass % 3 == 1) bytes += "        Label text " + std::to_string(pass) + "\r";
    bytes += std::string("\x1BL\x58\x00", 4);
    for (int c = 0; c < 88; ++c) bytes += static_cast<char>(rng() & 0x0F);
    bytes += "\r\n";
  }
  bytes += "\n\n\r";
  const LabelPages pages(bytes, kWidth);
  ASSERT_EQ(pages.size(), 1u);
  const LabelPage page = pages.Page(0);
  std::string error;
  ASSERT_TRUE(WritePdf("DOTS.pdf", Dots(pages), error)) << error;
  ASSERT_EQ(RunShellCommand("pdftoppm -rx 120 -ry 72 -aa no -aaVector no -gray -png -singlefile DOTS.pdf D 2>&1").status, 0);
  const PngPixels drawn = ReadPng("D.png", PNG_FORMAT_GRAY);
  ASSERT_EQ(drawn.width, static_cast<png_uint_32>(page.width));
  ASSERT_EQ(drawn.height, static_cast<png_uint_32>(page.height));
  int wrong = 0, dots = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      dots += page.Dot(x, y);
      wrong += page.Dot(x, y) != (drawn.pixels[static_cast<std::size_t>(y) * drawn.width + static_cast<std::size_t>(x)] < 128);
    }
  EXPECT_GT(dots, 1000);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace morv
