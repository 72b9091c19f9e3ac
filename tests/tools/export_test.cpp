// morvcsv export: the CSV a list gives, and the lists it refuses.
#include <sys/stat.h>

#include "tests/tools/csv_fixture.h"

namespace morv {
namespace {

using ExportTest = CsvTest;

// Each export begins with this row, quoted like the label rows and ended by CR LF. An empty list
// gives this row and no more.
constexpr const char* kHeader =
    "\"name\",\"line1\",\"line2\",\"line3\",\"line4\",\"line5\",\"mode1\",\"mode2\",\"mode3\",\"mode4\",\"mode5\","
    "\"align1\",\"align2\",\"align3\",\"align4\",\"align5\",\"picture\"\r\n";

TEST_F(ExportTest, LabelsInListOrderUpToTheFirstFreeSlot) {
  LabelRecord smith =
      SavedLabel("SMITH", {{"John M\x81ller", kNormal, 1},
                           {std::string(21, ' ') + "12 High St, Flat \"B\"" + std::string(15, ' '), kCondensed, 2},
                           {std::string(11, ' ') + "LONDON", kEnlarged, 3},
                           {"", kUnderlined, 1}});
  LabelRecord logo = SavedLabel("LOGO", {{"Acme"}});
  logo.SetGraphicFlag(1);
  logo.SetMode(5, 0);
  logo.SetJustification(5, 7);
  std::string list = ListOf({smith, logo, BlankRecord(), SavedLabel("GHOST", {{"after the free slot"}})}, 10);
  WriteText("ADDR.LST", list);
  CsvRun run = Csv({"export", "addr"});
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kHeader) +
                         "\"SMITH\",\"John Müller\",\"12 High St, Flat \"\"B\"\"\",\"LONDON\",\"\",\"\","
                         "\"normal\",\"condensed\",\"enlarged\",\"underlined\",\"normal\","
                         "\"left\",\"centre\",\"right\",\"left\",\"left\",\"no\"\r\n"
                         "\"LOGO\",\"Acme\",\"\",\"\",\"\",\"\",\"normal\",\"normal\",\"normal\",\"normal\",\"\","
                         "\"left\",\"left\",\"left\",\"left\",\"\",\"yes\"\r\n");
  EXPECT_EQ(FileText("ADDR.LST"), list);
}

TEST_F(ExportTest, ByteOrderMarkFirstWithBom) {
  WriteText("ADDR.LST", ListOf({SavedLabel("A", {{"Köln"}})}, 3));
  // The run without the flag is the yardstick: the three bytes in front are the one difference
  // allowed.
  const std::string plain = Csv({"export", "ADDR"}).out;
  CsvRun run = Csv({"export", "--bom", "ADDR"});
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.out, "\xEF\xBB\xBF" + plain);
}

TEST_F(ExportTest, DefaultListAndAnEmptyOne) {
  WriteText("MORVEK.LST", ListOf({}, 3));
  CsvRun run = Csv({"export"});
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.out, kHeader);
}

TEST_F(ExportTest, RefusedLists) {
  // Offset 9 holds the format version. The 2000 spaces behind it make the file long enough that
  // the version, not the length, is the reason to refuse.
  std::string v7(9, ' ');
  v7 += '\x07';
  v7 += std::string(2000, ' ');
  WriteText("OLD.LST", v7);
  WriteText("SHORT.LST", "tiny");
  mkfifo("FIFO.LST", 0666);
  std::filesystem::create_directory("DIR.LST");
  struct Case {
    std::vector<std::string> args;
    int rc;
    std::string err;
  } cases[] = {
      {{"export", "NONE"}, kRefused, "morvcsv: cannot find NONE.LST\n"},
      {{"export", "old"}, kRefused, "morvcsv: OLD.LST is not a version 8 label list"},
      {{"export", "short"}, kRefused, "morvcsv: SHORT.LST is too short to be a list (4 bytes)\n"},
      // At once: a FIFO is never opened to wait for a writer.
      {{"export", "fifo"}, kRefused, "morvcsv: FIFO.LST is not a file (a FIFO)\n"},
      {{"import", "dir", "IN.CSV"}, kRefused, "morvcsv: DIR.LST is not a file (a directory)\n"},
      {{"export", "A", "B"}, kBadUsage, "Usage: morvcsv export [--bom] [LIST]"},
      {{"export", "--map", "a=b"}, kBadUsage, "Usage:"},
      {{"export", "--all"}, kBadUsage, "Usage:"},
      {{"send", "A"}, kBadUsage, "Usage:"},
      {{}, kBadUsage, "Usage:"},
  };
  for (const Case& c : cases) {
    CsvRun run = Csv(c.args);
    EXPECT_EQ(run.rc, c.rc) << c.err;
    EXPECT_EQ(run.out, "") << c.err;
    // rfind from position 0 matches only at the very start, so a case may give just the opening of
    // a longer message, such as "Usage:".
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
}

TEST_F(ExportTest, HelpAndVersion) {
  // Help asked for after a command covers the other command too, and goes to standard output with
  // exit code 0, unlike the usage text of a bad call.
  CsvRun help = Csv({"import", "--help"});
  EXPECT_EQ(help.rc, 0);
  EXPECT_NE(help.out.find("Usage: morvcsv export [--bom] [LIST]"), std::string::npos);
  EXPECT_NE(help.out.find("--replace"), std::string::npos);
  CsvRun version = Csv({"--version"});
  EXPECT_EQ(version.out.rfind("morvcsv ", 0), 0u);
}

}  // namespace
}  // namespace morv
