// Every refusal of morvcsv import: the row, the column and the reason, and
// the list left byte for byte (or not created).
#include "tests/tools/contact_exports.h"
#include "tests/tools/csv_fixture.h"
#include "tools/csv/import_problems.h"

namespace morv {
namespace {

using RefusalTest = CsvTest;

// The end of the error text when the list exists; for a missing list the import says "was not
// created" instead, as AMissingListIsNotCreated expects.
constexpr const char* kNothing = "Nothing was written: ADDR.LST is as it was.\n";

// Names run from N1 upwards, so no row is refused as a duplicate, and `row` starts with a comma
// because the name goes before it. Label n is on sheet row n + 1: Rows("name,line1", 999, ",x")
// ends with "N999,x" on row 1000.
std::string Rows(const std::string& header, int count, const std::string& row) {
  std::string text = header + "\n";
  for (int n = 1; n <= count; ++n) text += "N" + std::to_string(n) + row + "\n";
  return text;
}

TEST_F(RefusalTest, EachRefusalNamesItsRowAndColumnAndWritesNothing) {
  struct Case {
    std::string csv;
    bool replace;
    std::string refusals;  // the lines before kNothing, each after "IN.CSV: "
  } cases[] = {
      {"", false, "row 1: no header row: the first row names the columns"},
      {"name,line1,colour\nC,x\n", false,
       "row 1, column 3: \"colour\" is not a column of a label: name, line1 to line5, mode1 to mode5, align1 to "
       "align5, picture, qr (--map FIELD=COLUMN reads it as one, --ignore-unknown leaves it out)"},
      {"name,line1,\x1B]0;x\x07\n", false,
       "row 1, column 3: this is not a column of a label: name, line1 to line5, mode1 to mode5, align1 to align5, "
       "picture, qr (--map FIELD=COLUMN reads it as one, --ignore-unknown leaves it out)"},
      {"name,line1,Line1\n", false, "row 1, column 3: a second line1 column"},
      {"name,line2\nC,x\n", false,
       "row 1: no line1 column: every label needs one (--map line1=COLUMN names the column that holds it, --lines "
       "makes the lines of other columns)"},
      {"name,line1\nABCDEFGHIJKLMNOPQRSTU,x\n", false,
       "row 2, column name: ABCDEFGHIJKLMNOPQRSTU has 21 characters, more than the 20 of a name"},
      {"name,line1\n\"  \",x\n", false, "row 2, column name: no name: every label needs one"},
      {"name,line1\na,x\n", false, "row 2, column name: the list has a label named A (--replace replaces it)"},
      {"name,line1\nc,x\nC ,y\n", true, "row 3, column name: the name C is on row 2 too"},
      {"name,line1\nm\xC3\xBCller,x\nM\xC3\x9CLLER,y\n", false, "row 3, column name: the name MÜLLER is on row 2 too"},
      {"name,line1\nC," + std::string(35, 'x') + "\n", false,
       "row 2, column line1: 35 characters, more than the 34 a normal line holds"},
      {"name,line3,mode3,line1\nC," + std::string(18, 'x') + ",enlarged,\n", false,
       "row 2, column line3: 18 characters, more than the 17 an enlarged line holds"},
      {"name,line1,mode1\nC," + std::string(57, 'x') + ",bold\n", false,
       "row 2, column line1: 57 characters, more than the 56 a line holds\n"
       "row 2, column mode1: \"bold\" is not a mode: normal, condensed, underlined or enlarged\n"
       "2 problems in row 2"},
      // Every problem of a cell.
      {"name,line1\nC,\"5 \xE2\x82\xAC, \xD0\x91\xD0\x91 \xE2\x82\xAC" + std::string(30, 'x') + "\"\n", false,
       "row 2, column line1: \"€\" (U+20AC) is not in code page 437 (--transliterate writes it as \"EUR\")\n"
       "row 2, column line1: \"Б\" (U+0411) is not in code page 437\n"
       "row 2, column line1: 39 characters, more than the 34 a normal line holds\n"
       "3 problems in row 2"},
      {"name,line1,picture\na," + std::string(20, 'x') + ",yes\n", true,
       "row 2, column picture: a picture cannot come from CSV: yes only keeps the picture of a label that --replace "
       "replaces; attach one in morvek with Alt-G, or give a qr column"},
      {"name,line1\nC,5 €\n", false,
       "row 2, column line1: \"€\" (U+20AC) is not in code page 437 (--transliterate writes it as \"EUR\")"},
      {"name,line1\nC,Б\n", false, "row 2, column line1: \"Б\" (U+0411) is not in code page 437"},
      {"name,line1\nC,\"a\tb\"\n", false, "row 2, column line1: control character U+0009 is not in code page 437"},
      {"name,line1\nC,\"two\nlines\"\nD,x\n", false,
       "row 2, column line1: a line break: a label line is one line of text"},
      {"name,line1\nC,☺\n", false,
       "row 2, column line1: \"☺\" is code 1 of code page 437, a printer control code, which morvek does not take "
       "in a label"},
      {"name,line1\nC,x\nD\xFF,x\n", false, "row 3: not UTF-8; save the sheet as CSV UTF-8, or give --encoding cp1252"},
      {"name,line1,align2\nC,x,middle\n", false,
       "row 2, column align2: \"middle\" is not an alignment: left, centre or right"},
      {"name,line1,picture\nC,x,maybe\n", false, "row 2, column picture: \"maybe\" is not yes or no"},
      {"name,line1\nC,x,extra\n", false, "row 2: 3 cells, more than the 2 columns of the header"},
      {"name,line1,,\nC,x,,,,extra,,\n", false, "row 2: 6 cells, more than the 4 columns of the header"},
      {"name,line1\nC,x\nD,\"y\n", false,
       "row 3: not CSV from this row on: a quote inside a cell that does not start with one, text after a closing "
       "quote, or a quote never closed"},
      {"name,line1\nC,x\nD,y\"z\"\nE,w\n", false,
       "row 3: not CSV from this row on: a quote inside a cell that does not start with one, text after a closing "
       "quote, or a quote never closed"},
      // Two labels in the list, 998 new ones fill it.
      {Rows("name,line1", 999, ",x"), false, "row 1000, column name: the list would hold more than 1000 labels"},
  };
  const std::string list = ListOf({SavedLabel("A", {{"a"}}), SavedLabel("B", {{"b"}})}, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv.substr(0, 80));
    WriteText("ADDR.LST", list);
    CsvRun run = Import(c.csv, "ADDR", c.replace);
    EXPECT_EQ(run.rc, kRefused);
    EXPECT_EQ(run.out, "");
    std::string want;
    for (std::size_t at = 0; at < c.refusals.size();) {
      std::size_t end = c.refusals.find('\n', at);
      if (end == std::string::npos) end = c.refusals.size();
      want += "IN.CSV: " + c.refusals.substr(at, end - at) + "\n";
      at = end + 1;
    }
    EXPECT_EQ(run.err, want + kNothing);
    EXPECT_TRUE(FileText("ADDR.LST") == list);
    EXPECT_FALSE(FileExists("MORVEK.TMP"));
  }
}

// A kind of problem found in many cells is said once, with its count and
// its first rows.
TEST_F(RefusalTest, EveryRowIsCheckedAndEachKindSaidOnce) {
  WriteText("ADDR.LST", ListOf({}, 3));
  CsvRun run = Import(Rows("name,line1,mode1", 150, ",x,bold") + "N1,y,\n");
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err,
            "IN.CSV: not a mode: normal, condensed, underlined or enlarged: 150 cells, in rows 2 (mode1), 3 (mode1), "
            "4 (mode1), 5 (mode1), 6 (mode1) and 145 more rows\n"
            "IN.CSV: row 152, column name: the name N1 is on row 2 too\n"
            "IN.CSV: 151 problems in 151 rows\n" +
                std::string(kNothing));
}

// An Outlook export made into a label sheet, saved in Windows-1252: its
// encoding, its 92 columns no label has and three bad cells, in one run.
TEST_F(RefusalTest, EncodingHeaderAndCellsAreSaidInOneRun) {
  WriteText("ADDR.LST", ListOf({}, 3));
  std::vector<std::string> header = {"name", "line1", "mode1"};
  header.insert(header.end(), kOutlookHeader.begin(), kOutlookHeader.end());
  const std::string csv = ExportSheet(header,
                                      {{{"name", "A"}, {"line1", "J\xFCrgen M\xFCller"}},
                                       {{"name", "B"}, {"line1", "x"}, {"mode1", "bold"}},
                                       {{"name", "C"}, {"line1", std::string(35, 'x')}},
                                       {{"name", "D"}, {"line1", "5 \xE2\x82\xAC"}}},
                                      true, "\r\n");
  CsvRun run = Import(csv);
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err,
            "IN.CSV: row 2: not UTF-8; save the sheet as CSV UTF-8, or give --encoding cp1252\n"
            "IN.CSV: row 1: 92 columns are not used: \"Title\", \"First Name\", \"Middle Name\", \"Last Name\", "
            "\"Suffix\", \"Company\", \"Department\", \"Job Title\", \"Business Street\", \"Business Street 2\" and "
            "82 more (the columns of a label: name, line1 to line5, mode1 to mode5, align1 to align5, picture, qr; "
            "--map FIELD=COLUMN reads one as a field, --lines makes label lines of them, --ignore-unknown leaves them "
            "out)\n"
            "IN.CSV: row 3, column mode1: \"bold\" is not a mode: normal, condensed, underlined or enlarged\n"
            "IN.CSV: row 4, column line1: 35 characters, more than the 34 a normal line holds\n"
            "IN.CSV: row 5, column line1: \"€\" (U+20AC) is not in code page 437 (--transliterate writes it as "
            "\"EUR\")\n"
            "IN.CSV: 96 problems in 5 rows\n" +
                std::string(kNothing));
}

// The report's forms: a kind once with its place, several times with its
// count and first rows (of cells, of label lines, of rows), in the order
// of stage and place.
TEST(ProblemReport, EachKindOnceWithItsCountAndFirstRows) {
  const auto wide = [](int row) {
    return Problem{Problem::kRows, row, "line 2", "40 characters, more than ...", "too wide", "", 1, 9, true};
  };
  std::vector<Problem> problems = {
      wide(9), wide(3),
      {Problem::kRows, 2, "", "7 lines, more than the 5 of a label", "too many lines", "shorten it"},
      {Problem::kEncoding, 5, "", "not UTF-8; save it", "not UTF-8", "save it"},
      {Problem::kRows, 4, "", "7 lines, more than the 5 of a label", "too many lines", "shorten it"},
  };
  for (int row = 2; row <= 8; ++row)
    for (const char* column : {"Street", "City"})
      problems.push_back({Problem::kRows, row, column, "\"€\" ...", "no €", "EUR", 1, column[0] == 'S' ? 3 : 4});
  EXPECT_EQ(ProblemReport(problems),
            (std::vector<std::string>{"row 5: not UTF-8; save it", "too many lines: 2 rows: 2, 4 (shorten it)",
                                      "no €: 14 cells, in rows 2 (Street, City), 3 (Street, City), 4 (Street, City), "
                                      "5 (Street, City), 6 (Street, City) and 2 more rows (EUR)",
                                      "too wide: 2 lines, in rows 3 (line 2), 9 (line 2)", "19 problems in 8 rows"}));
  EXPECT_EQ(ProblemReport({wide(7)}), std::vector<std::string>{"row 7, line 2: 40 characters, more than ..."});
}

TEST_F(RefusalTest, AMissingListIsNotCreated) {
  struct Case {
    std::string list, csv, err;
  } cases[] = {
      {"NEW", "name,line1\nC,x,extra\n",
       "IN.CSV: row 2: 3 cells, more than the 2 columns of the header\nNothing was written: NEW.LST was not "
       "created.\n"},
      {"LONGERNAME", "name,line1\nC,x\n",
       "morvcsv: LONGERNAME.LST does not exist, and a new list needs a name morvek opens:\n"
       "1 to 8 characters before .LST.\n"},
      {"X.LST.OLD", "name,line1\nC,x\n",
       "morvcsv: X.LST.OLD does not exist, and a new list needs a name morvek opens:\n"
       "1 to 8 characters before .LST.\n"},
  };
  // The cases share one directory, so the file count stays at 1 only if none of them leaves a list
  // behind. LONGERNAME has 10 characters before .LST, two too many.
  for (const Case& c : cases) {
    CsvRun run = Import(c.csv, c.list);
    EXPECT_EQ(run.rc, kRefused) << c.list;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << c.list;  // IN.CSV alone
  }
  // NEW is a name a new list may have, as the first case shows, so the missing sheet is the only
  // reason to refuse.
  CsvRun run = Csv({"import", "NEW", "NOPE.CSV"});
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err, "morvcsv: cannot open NOPE.CSV: No such file or directory\n");
  EXPECT_FALSE(FileExists("NEW.LST"));
}

TEST_F(RefusalTest, CommandLinesNotUnderstood) {
  // A sheet the import can take, so the cases that name it fail by their options alone.
  WriteText("IN.CSV", "name,line1\nA,a\n");
  // Only the first line of the usage text, which is enough because the check below compares
  // beginnings.
  const std::string usage = "Usage: morvcsv export [--bom] [LIST]\n";
  // --bom goes with export and --replace with import, so each is a usage error with the other
  // command. Field names are matched without letter case, which makes Line1 and line1 one field
  // given twice, and a column name of spaces counts as none.
  struct Case {
    std::vector<std::string> args;
    std::string err;  // how it begins
  } cases[] = {
      {{"import"}, usage},
      {{"import", "A", "B", "C"}, usage},
      {{"import", "--force", "A.CSV"}, usage},
      {{"export", "--replace"}, usage},
      {{"import", "--bom", "IN.CSV"}, usage},
      {{"import", "IN.CSV", "--map"}, usage},
      {{"import", "--map", "email=Mail", "IN.CSV"},
       "morvcsv: --map takes FIELD=COLUMN, FIELD one of name, line1 to line5, mode1 to mode5, align1 to align5, "
       "picture, qr, not \"email=Mail\"\n"},
      {{"import", "--map", "line1= ", "IN.CSV"}, "morvcsv: --map takes FIELD=COLUMN"},
      {{"import", "--map", "line1", "IN.CSV"}, "morvcsv: --map takes FIELD=COLUMN"},
      {{"import", "--map", "Line1=A", "--map", "line1=B", "IN.CSV"}, "morvcsv: --map gives line1 twice\n"},
      {{"import", "--separator", ";;", "IN.CSV"}, "morvcsv: --separator takes one character or tab, not \";;\"\n"},
      {{"import", "--separator", "\"", "IN.CSV"}, "morvcsv: --separator takes one character or tab"},
      {{"import", "--encoding", "cp9999", "IN.CSV"},
       "morvcsv: --encoding cp9999: iconv knows no such character set (iconv --list names them)\n"},
  };
  for (const Case& c : cases) {
    CsvRun run = Csv(c.args);
    // A command line that is not understood has its own exit code, apart from the kRefused of a
    // sheet or list that cannot be used.
    EXPECT_EQ(run.rc, kBadUsage) << c.err;
    // rfind from position 0 can match only at the start, so the result is 0 when the text begins
    // with c.err and npos otherwise.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_FALSE(FileExists("A.LST") || FileExists("MORVEK.LST"));
  }
}

}  // namespace
}  // namespace morv
