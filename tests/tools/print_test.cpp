// morvprint: the labels of a list as morvek's Auto prints them, each with its
// own picture by default; refusals and targets that cannot take the pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/printer/printer_target.h"
#include "editor/print_runs.h"
#include "tests/common/file_contents.h"
#include "tests/common/file_faults.h"
#include "tests/common/scoped_environment.h"
#include "tests/editor/print_fixture.h"
#include "tests/editor/spacing_model.h"
#include "tools/print/delivery.h"
#include "tools/print/morvprint.h"
#include "tools/print/print_list.h"

namespace morv {
namespace {

class MorvprintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The settings morvprint and morvek read: NextLabel 3.
    MakeDefaultList({3, 1, 1, 0, 0, 1, 1, 1, 8, 0});
    List().Settings.NextLabel = 3;
  }
  // A list of labels in every mode and justification, stored as the editor
  // left them (some without a picture's widths), those named with `+` with
  // a picture.
  void WriteList(const std::vector<std::string>& names) {
    std::vector<LabelRecord> records{BlankRecord()};
    records[0].bytes[kFormatVersionOffset] = kFormatVersion;
    int k = 0;
    for (const std::string& n : names) {
      LabelRecord r = Named(n.substr(n[0] == '+'));
      ++k;
      for (int i = 1; i <= kLineCount; ++i) {
        r.SetMode(i, static_cast<uint8_t>(1 + (k + i) % 5));  // 0 too: no codes
        r.SetJustification(i, static_cast<uint8_t>(1 + i % 3));
        r.SetLine(i, "  line " + std::to_string(i) + " of " + n + " with some words  ");
      }
      r.SetGraphicFlag(n[0] == '+' ? 1 : 2);
      for (int b = 4; b < kPictureSize; ++b) r.Picture()[b] = static_cast<uint8_t>(b * 37 + k);
      records.push_back(r);
    }
    records.push_back(BlankRecord());
    WriteRecords("TEST.LST", records);
  }
  int Morvprint(const std::vector<std::string>& args, bool terminal = false) {
    out.str("");
    err.str("");
    const int rc = RunPrint(args, out, err, terminal, std::chrono::milliseconds(1));
    TellPrinterOnScreen();
    return rc;
  }
  // morvek's F5 Auto on TEST.LST with the G indicator on or off, to `file`.
  void Auto(bool pictures, const std::string& file) {
    SetPrinterChannel(MakePrinterChannel(("file:" + file).c_str(), nullptr));
    List().ListName = "TEST";
    OpenList();
    ApplyGraphicMode(pictures ? 1 : 2);
    PrintAuto();
    EndPrintCommand();
    CloseList();
    SetPrinterChannel(nullptr);
  }

  std::ostringstream out, err;
};

// --pictures and --no-pictures are Auto with the G indicator on and off,
// byte for byte, after the initialise command.
TEST_F(MorvprintTest, PicturesOrNotIsAutoByteForByte) {
  WriteList({"+ONE", "TWO", "+THREE", "FOUR"});
  for (bool pictures : {false, true}) {
    SCOPED_TRACE(pictures ? "--pictures" : "--no-pictures");
    std::filesystem::remove("MP.PRN");
    std::filesystem::remove("AUTO.PRN");
    EXPECT_EQ(Morvprint({"--printer", "file:MP.PRN", pictures ? "--pictures" : "--no-pictures", "test"}), 0)
        << err.str();
    Auto(pictures, "AUTO.PRN");
    EXPECT_TRUE(FileText("MP.PRN") == "\x1B@" + FileText("AUTO.PRN"));
    EXPECT_GT(FileText("AUTO.PRN").size(), 4 * 100u);
  }
}

// By default each label has its own picture or none; the text labels keep
// their lines 1/6 inch apart between the picture labels' 4/72-inch passes
// (on a printer in IBM mode, as pictures need).
TEST_F(MorvprintTest, AMixedListPrintsEachLabelAsItIs) {
  WriteList({"+ONE", "TWO", "+THREE", "FOUR"});
  ASSERT_EQ(Morvprint({"--printer=file:MP.PRN", "TEST.LST"}), 0) << err.str();
  const std::string bytes = FileText("MP.PRN");
  std::vector<int> want;
  for (int k = 0; k < 2; ++k)
    for (const std::vector<int>& f : {Feeds(13 + 3, 4), Feeds(5 + 3, 12)}) want.insert(want.end(), f.begin(), f.end());
  EXPECT_EQ(PlaySpacing(bytes, PrinterMode::kIbm).feeds, want);
  std::size_t images = 0;
  for (std::size_t at = 0; (at = bytes.find("\x1BLX", at)) != std::string::npos; ++at) ++images;
  EXPECT_EQ(images, 2u * 13);
  // TWO's line 4 (Condensed, centred) in the 56 of a line without picture:
  // 27 spaces to share, 13 before.
  EXPECT_NE(bytes.find("\x0F" + std::string(13, ' ') + "line 4 of TWO with some words" + std::string(14, ' ') + "\x12\r\n"),
            std::string::npos);
}

// Named labels in the order given; on a terminal, the progress on one line.
TEST_F(MorvprintTest, NamedLabelsInTheOrderGiven) {
  WriteList({"ONE", "TWO", "THREE"});
  ASSERT_EQ(Morvprint({"--printer", "file:MP.PRN", "--no-pictures", "TEST", "three", " One"}, true), 0) << err.str();
  const std::string bytes = FileText("MP.PRN");
  EXPECT_LT(bytes.find("of THREE"), bytes.find("of ONE"));
  EXPECT_EQ(bytes.find("of TWO"), std::string::npos);
  EXPECT_EQ(err.str().substr(err.str().rfind('\r')), "\rmorvprint: label 2 of 2\n");
}

// A name beyond ASCII, held in code page 437, named in UTF-8 as a shell
// gives it, in any case: morvek stores "JüRGEN MüLLER" for jürgen müller.
TEST_F(MorvprintTest, ANameBeyondAsciiIsFoundInAnyCase) {
  WriteList({"J\x81RGEN M\x81LLER", "STRA\xE1""E", "\x90T\x90"});
  ASSERT_EQ(Morvprint({"--printer", "file:MP.PRN", "--no-pictures", "TEST", "Straße", "JÜRGEN MÜLLER", "été"}), 0)
      << err.str();
  const std::string bytes = FileText("MP.PRN");
  EXPECT_NE(bytes.find("of STRA\xE1""E"), std::string::npos);
  EXPECT_LT(bytes.find("of STRA\xE1""E"), bytes.find("of J\x81RGEN M\x81LLER"));
  EXPECT_LT(bytes.find("of J\x81RGEN M\x81LLER"), bytes.find("of \x90T\x90"));
  EXPECT_EQ(Morvprint({"--printer", "file:MP.PRN", "TEST", "ETE"}), kNotAllPrinted);
  EXPECT_EQ(err.str(), "morvprint: no label named ETE\n");
}

TEST_F(MorvprintTest, RefusedListsNamesAndCommandLines) {
  WriteList({"ONE"});
  std::ofstream("OLD.LST") << std::string(894 * 2, ' ');
  mkfifo("PIPE.LST", 0600);
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {{"NOSUCH"}, kNotAllPrinted, "morvprint: cannot find NOSUCH\n"},
      {{"OLD"}, kNotAllPrinted, "morvprint: OLD.LST is not a version 8 label list (morvstep converts version 7 lists)\n"},
      {{"PIPE"}, kNotAllPrinted, "morvprint: PIPE.LST is not a file (a FIFO)\n"},
      {{"TEST", "ONE", "TWO"}, kNotAllPrinted, "morvprint: no label named TWO\n"},
      {{}, kPrintUsage, nullptr},
      {{"--pictures", "--no-pictures", "TEST"}, kPrintUsage, nullptr},
      {{"--printer"}, kPrintUsage, nullptr},
      {{"-x", "TEST"}, kPrintUsage, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Morvprint(c.args), c.status);
    if (c.said) {
      EXPECT_EQ(err.str(), c.said);
    } else {
      EXPECT_EQ(err.str().substr(0, 16), "Usage: morvprint");
    }
  }
  EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
}

// A target that cannot take the pages: how many labels were delivered and
// why the rest were not, status 1.
TEST_F(MorvprintTest, AnUndeliverableTargetSaysWhatWasDeliveredAndWhy) {
  WriteList({"ONE", "+TWO"});
  std::ofstream("NOTES.pdf") << "my notes";
  const std::pair<const char*, const char*> cases[] = {
      {"pdf:NOTES.pdf", "Cannot print to NOTES.pdf: not a PDF this suite wrote"},
      {"pdf:NODIR/L.pdf", "Cannot print to NODIR/L.pdf: No such file or directory"},
      {"file:NODIR/L.PRN", "Cannot print to NODIR/L.PRN: No such file or directory"},
      {"file:/dev/full", "Cannot print to /dev/full: No space left on device"},
      // A device held in pieces: its write fails at the end of the command.
      {"/dev/full", "Cannot print to /dev/full: No space left on device"},
  };
  for (const auto& [target, why] : cases) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Morvprint({"--printer", target, "TEST"}), kNotAllPrinted);
    EXPECT_EQ(err.str(), "morvprint: 0 of 2 labels delivered; label 1 (ONE): " + std::string(why) +
                             "\nmorvprint: not delivered: label 1 (ONE) to label 2 (TWO)\n");
  }
  EXPECT_EQ(FileText("NOTES.pdf"), "my notes");
}

// A file: target is synced at the end; a sync or close that fails is the
// print's failure, with its reason.
TEST_F(MorvprintTest, AFileWhoseSyncOrCloseFailsIsNotDelivered) {
  WriteList({"ONE"});
  for (FileOp op : {FileOp::kSync, FileOp::kClose}) {
    FileFaults faults;
    faults.FailAt(op, 1, EIO);
    EXPECT_EQ(Morvprint({"--printer", "file:OUT.PRN", "TEST"}), kNotAllPrinted);
    EXPECT_EQ(err.str(), "morvprint: 0 of 1 label delivered; label 1 (ONE): Cannot print to OUT.PRN: Input/output error\n");
    EXPECT_EQ(faults.counts().Of(op), 1);
  }
}

// Targets parsed, not guessed: refused at once (nothing printed, no wait),
// a prefix in any case taken.
TEST_F(MorvprintTest, EveryTargetFormIsParsedAndAWrongOneRefusedAtOnce) {
  WriteList({"ONE"});
  std::ofstream("my.pdf") << "%PDF-1.4 a real one";
  mkfifo("pipe", 0600);
  std::filesystem::create_directory("folder");
  struct Case {
    const char* target;
    int status;
    std::string said;
  };
  const std::string forms = " (a target is DEVICE, file:PATH, cups:QUEUE, pdf:PATH or print:QUEUE)\n";
  const Case cases[] = {
      {"bogus:x", kPrintUsage, "morvprint: bogus:x: unknown prefix bogus:" + forms},
      {"lpt1:", kPrintUsage, "morvprint: lpt1:: unknown prefix lpt1:" + forms},
      {"my.pdf", kPrintUsage, "morvprint: my.pdf is not a printer device (a file): did you mean file:my.pdf or pdf:my.pdf?\n"},
      {"labels.pdf", kPrintUsage,
       "morvprint: labels.pdf is not a printer device (nothing is there): did you mean file:labels.pdf or pdf:labels.pdf?\n"},
      {"pipe", kPrintUsage, "morvprint: pipe is not a printer device (a FIFO): did you mean file:pipe or pdf:pipe?\n"},
      {"folder", kPrintUsage,
       "morvprint: folder is not a printer device (a directory): did you mean file:folder or pdf:folder?\n"},
      {"pdf:", kPrintUsage, "morvprint: pdf: names no file (pdf:PATH)\n"},
      {"FILE:", kPrintUsage, "morvprint: FILE: names no file (file:PATH)\n"},
      {"/dev/morvek-no-such-printer", kNotAllPrinted,
       "morvprint: 0 of 1 label delivered; label 1 (ONE): Cannot print to /dev/morvek-no-such-printer: No such file or "
       "directory\n"},
      {"PDF:x.pdf", 0, ""},
      {"File:x.prn", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Morvprint({"--printer", c.target, "TEST"}), c.status);
    EXPECT_EQ(err.str(), c.said);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  EXPECT_EQ(FileText("my.pdf"), "%PDF-1.4 a real one");
  EXPECT_EQ(FileText("x.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(FileText("x.prn").find("line 1 of ONE"), std::string::npos);
  // MORVEK_PRINTER is parsed the same.
  ScopedEnvironment env({"MORVEK_PRINTER=Bogus:x"});
  EXPECT_EQ(Morvprint({"TEST"}), kPrintUsage);
  EXPECT_EQ(err.str(), "morvprint: Bogus:x: unknown prefix Bogus:" + forms);
}

// --wait gives up a printer that stays out of paper, naming the target in
// its message and the label not delivered at the end.
TEST_F(MorvprintTest, WaitGivesUpAPrinterThatStaysNotReady) {
  WriteList({"ONE", "TWO"});
  std::ofstream("STATUS", std::ios::binary) << '\x30';
  ScopedEnvironment env({"MORVEK_PRINTER_STATUS=STATUS"});
  for (const char* wait : {"0", "1"}) {
    SCOPED_TRACE(wait);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Morvprint({"--printer", "file:OUT.PRN", "--wait", wait, "TEST"}), kNotAllPrinted);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::seconds(std::atoi(wait)));
    EXPECT_LT(took, std::chrono::seconds(std::atoi(wait) + 5));
    const std::string why = "OUT.PRN not ready for " + std::string(wait) + " s (NO PAPER DETECTED - Please Correct)";
    EXPECT_EQ(err.str().substr(err.str().find("morvprint: 0 of")),
              "morvprint: 0 of 2 labels delivered; label 1 (ONE): " + why +
                  "\nmorvprint: not delivered: label 1 (ONE) to label 2 (TWO)\n");
    EXPECT_EQ(err.str().substr(0, err.str().find('\n') + 1),
              "morvprint: OUT.PRN: NO PAPER DETECTED - Please Correct (trying again every 0.001 s for up to " +
                  std::string(wait) + " s; Ctrl-C gives up)\n");
  }
  EXPECT_EQ(FileText("OUT.PRN").find("ONE"), std::string::npos);
  for (const char* wrong : {"-1", "x", ""}) EXPECT_EQ(Morvprint({"--wait", wrong, "TEST"}), kPrintUsage) << wrong;
}

// Every label of a list longer than morvek's 1000, in order; a list longer
// than morvprint takes is refused, not printed in part.
TEST_F(MorvprintTest, AListOfAnyLengthIsPrintedWholeOrRefused) {
  std::vector<std::string> names;
  for (int k = 1; k <= 1500; ++k) names.push_back("L" + std::to_string(k));
  WriteList(names);
  ASSERT_EQ(Morvprint({"--printer", "file:OUT.PRN", "--no-pictures", "TEST"}), 0) << err.str();
  const std::string bytes = FileText("OUT.PRN");
  std::size_t feeds = 0;
  for (std::size_t at = 0; (at = bytes.find("\x1B\x02", at)) != std::string::npos; ++at) ++feeds;
  EXPECT_EQ(feeds, 1500u);
  EXPECT_LT(bytes.find("of L1000 "), bytes.find("of L1001 "));
  EXPECT_NE(bytes.find("of L1500 "), std::string::npos);
  // Past the most it reads: a sparse file, refused before it is read.
  std::filesystem::resize_file("TEST.LST", (kMostPrintedLabels + 2) * kRecordSize);
  EXPECT_EQ(Morvprint({"--printer", "file:OUT2.PRN", "TEST"}), kNotAllPrinted);
  EXPECT_EQ(err.str(), "morvprint: TEST.LST holds 100001 records, more than the 100000 labels morvprint prints in one run\n");
  EXPECT_FALSE(std::filesystem::exists("OUT2.PRN"));
}

// lp's reason goes to standard error whole, however long.
TEST_F(MorvprintTest, LpsReasonIsSaidWhole) {
  WriteList({"ONE"});
  const std::string reason = "lp: Unable to send data to printer: the queue Office on the print server far away refuses jobs";
  std::filesystem::create_directory("bin");
  std::ofstream("bin/lp") << "#!/bin/sh\ncat >/dev/null\necho '" << reason << "' >&2\nexit 1\n";
  chmod("bin/lp", 0755);
  ScopedEnvironment env({"PATH=" + (dir.path() / "bin").string() + ":/usr/bin:/bin"});
  EXPECT_EQ(Morvprint({"--printer", "cups:Office", "TEST"}), kNotAllPrinted);
  EXPECT_EQ(err.str(), "morvprint: 0 of 1 label delivered; label 1 (ONE): Cannot print to Office: " + reason + "\n");
}

// A label counts as delivered once its last byte is.
TEST(LabelDelivery, CountsTheLabelsWhoseBytesAllArrived) {
  LabelDelivery d;
  for (std::uint64_t end : {10, 20, 30}) d.Ended(end);
  const std::pair<std::uint64_t, std::size_t> cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {30, 3}, {99, 3}};
  for (const auto& [bytes, labels] : cases) EXPECT_EQ(d.Delivered(bytes), labels) << bytes;
  std::vector<LabelRecord> labels(3, BlankRecord());
  for (int k = 0; k < 3; ++k) labels[static_cast<std::size_t>(k)].SetName(std::string(1, static_cast<char>('A' + k)));
  EXPECT_EQ(DeliveryReport(labels, 2, "why"), "morvprint: 2 of 3 labels delivered; label 3 (C): why\n");
  EXPECT_EQ(DeliveryReport(labels, 3, "why"), "morvprint: 3 of 3 labels delivered\n");
}

}  // namespace
}  // namespace morv
