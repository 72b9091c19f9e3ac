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
#include "tests/editor/print_fixture.h"
#include "tests/editor/spacing_model.h"
#include "tools/print/morvprint.h"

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
    if (c.said) EXPECT_EQ(err.str(), c.said);
    if (!c.said) EXPECT_EQ(err.str().substr(0, 16), "Usage: morvprint");
  }
  EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
}

// A target that cannot take the pages: said with its reason, status 1.
TEST_F(MorvprintTest, AnUndeliverableTargetGivesAMessageAndStatusOne) {
  WriteList({"ONE", "+TWO"});
  std::ofstream("NOTES.pdf") << "my notes";
  const std::pair<const char*, const char*> cases[] = {
      {"pdf:NOTES.pdf", "morvprint: Cannot print to NOTES.pdf: not a PDF this suite wrote\n"},
      {"pdf:NODIR/L.pdf", "morvprint: Cannot print to NODIR/L.pdf: No such file or directory\n"},
      {"file:NODIR/L.PRN", "morvprint: Cannot print to NODIR/L.PRN: No such file or directory\n"},
      {"file:/dev/full", "morvprint: Cannot print to /dev/full: No space left on device\n"},
  };
  for (const auto& [target, said] : cases) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Morvprint({"--printer", target, "TEST"}), kNotAllPrinted);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n') + 1), said);
    EXPECT_NE(err.str().find("sent\n"), std::string::npos) << err.str();
  }
  EXPECT_EQ(FileText("NOTES.pdf"), "my notes");
}

}  // namespace
}  // namespace morv
