// morvcsv import of the office's own files: .ods and .xlsx as LibreOffice
// Calc saves them (office/make_fixtures.sh), each cell as Calc shows it;
// tables chosen; damaged files, zip bombs and repeat bombs refused with
// their row; files of other kinds named for what they are.
#include <filesystem>

#include "common/text/cp437.h"
#include "tests/tools/csv_fixture.h"
#include "tests/tools/zip_fixture.h"
#include "tools/csv/input_kind.h"
#include "tools/csv/number_format.h"
#include "tools/csv/zip_archive.h"

namespace morv {
namespace {

// The tests below write and import files by bare name in the working directory, so the stored
// fixtures are addressed through MORV_SOURCE_DIR instead.
const std::string kFixtures = MORV_SOURCE_DIR "/tests/tools/office/";

std::string Fixture(const std::string& name) { return FileText(kFixtures + name); }

// The rows as one text; a refusal without the file's name.
std::string Rows(const TableRead& read) {
  // A refusal takes the place of the rows, so one expected string can stand for either outcome.
  // Where rows were expected and the read was refused, the failure message shows the reason for
  // the refusal.
  return read.refusal.empty() ? RowsText(read) : read.refusal;
}

// The kind comes from the bytes alone, as no file name is passed in. An empty table name asks for
// no table in particular, and the first one in the file is read; the tests of damaged files rely
// on this default.
TableRead Read(const std::string& bytes, const std::string& table = "") {
  const Sniffed kind = SniffInput(bytes, false);
  return ReadTableOf(kind.kind, bytes, {table}, "");
}

TEST(OfficeSheet, CalcFilesReadAsCalcShowsTheirCells) {
  // A postcode formatted 00000, paragraphs as lines, a fraction in a whole
  // number format, a date, formulas as their results, spaces kept, and the
  // formatted empty cell of row 45 no row.
  const std::string first =
      "1: name|line1|Straße|PLZ|Ort|Gewicht|Nummer|seit|PLZ+1|PLZ Ort\n"
      "2: müller|Müller GmbH|Hauptstraße 5|01067|Dresden|13|4711|2019-03-15|01068|01067 Dresden\n"
      "3: korn|Bäckerei Korn\nc/o Anna Schmidt|Am Markt 1|50667|Köln|3|2.5||50668\n"
      "4:   smith|John Smith|12 High St|00801|Barcelona\n";
  const std::string second = "1: name|line1\n2: regal 7|Schrauben M4\n";
  // One expected text serves all three formats, so a difference between the zipped, the flat and
  // the .xlsx reading of the same sheet fails here.
  for (const char* file : {"addresses.ods", "addresses.xlsx", "addresses.fods"}) {
    SCOPED_TRACE(file);
    const std::string bytes = Fixture(file);
    // Row 3 keeps the empty cell between 2.5 and 50668 as two bars side by side, while row 4 ends
    // after Barcelona: empty cells after the last filled one do not show.
    EXPECT_EQ(Rows(Read(bytes)), first);
    // The table is called Lager in the file, so this also holds the rule that letter case does not
    // matter when a table is chosen. A name that matches no table is refused with the list of
    // those there are, not answered with the first table.
    EXPECT_EQ(Rows(Read(bytes, "LAGER")), second);
    EXPECT_EQ(Rows(Read(bytes, "Kunden")), "no table \"Kunden\" (--table NAME chooses one: \"Adressen\", \"Lager\")");
  }
}

using OfficeImport = CsvTest;

TEST_F(OfficeImport, ASheetImportsAsItsCsvWould) {
  std::filesystem::copy_file(kFixtures + "addresses.xlsx", "kunden.xlsx");
  CsvRun run = Csv({"import", "--table", "Lager", "ADDR", "kunden.xlsx"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "1 label imported into ADDR.LST: 1 added, 0 replaced.\n");
  EXPECT_EQ(TrimSpaces(RecordOf(FileText("ADDR.LST"), 1).Line(1)), "Schrauben M4");

  // A CSV's options on a workbook are refused, not ignored.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--encoding", "cp1252"},
                                                 std::vector<std::string>{"--separator", ";"}}) {
    // The options go between the command and its two operands, giving for example: import
    // --encoding cp1252 NEW kunden.xlsx.
    std::vector<std::string> args{"import"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"NEW", "kunden.xlsx"});
    run = Csv(args);
    EXPECT_EQ(run.rc, 1);
    EXPECT_NE(run.err.find("kunden.xlsx is an .xlsx workbook."), std::string::npos) << run.err;
  }
  // The reverse case: an option for workbooks given with CSV text. The whole error output is
  // compared, so the second line, which tells the user that no list was made, is part of what must
  // stay.
  WriteText("in.csv", "line1\nx\n");
  run = Csv({"import", "--table", "Lager", "NEW", "in.csv"});
  EXPECT_EQ(run.err, "morvcsv: --table chooses a table of an .ods or .xlsx file; in.csv is CSV text.\n"
                     "Nothing was written: NEW.LST was not created.\n");
}

// A table's rows as content.xml writes them.
std::string Ods(const std::string& rows, const std::string& name = "T") {
  // Both arguments are pasted into the XML as they are. Rows must therefore be well formed and use
  // the office, table and text prefixes declared here, and a name must not hold an apostrophe,
  // which would end its attribute.
  return ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml",
                 "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                 "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
                 "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body><office:spreadsheet>"
                 "<table:table table:name='" + name + "'>" + rows + "</table:table></office:spreadsheet></office:body>"
                 "</office:document-content>"}});
}

// The sheet is found in steps: r:id 'a' in the workbook leads to the relationship 'a', whose
// target is relative to xl/, while the target of the shared strings starts at the root of the
// archive. There are two shared strings: 0 is "one", and 1 is "two", joined from two runs without
// the phonetic text "x". Index 2 is thus the first that does not exist, which the cases below use.
std::string Xlsx(const std::string& rows) {
  return ZipOf({{"xl/workbook.xml", "<workbook xmlns:r='r'><sheets><sheet name='S' r:id='a'/></sheets></workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id='a' Type='x/worksheet' Target='worksheets/s.xml'/>"
                 "<Relationship Id='b' Type='x/sharedStrings' Target='/xl/strings.xml'/></Relationships>"},
                {"xl/strings.xml", "<sst><si><t>one</t></si><si><r><t>t</t></r><r><t>wo</t></r><rPh><t>x</t></rPh></si></sst>"},
                {"xl/worksheets/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
}

TEST(OfficeSheet, CellsAndRowsBeyondTheOrdinary) {
  // A filled cell to put after repeated empty ones, which shows where the count has got to. After
  // two empty cells it reads "||x"; after 16384 it would stand in column 16385 and is refused.
  const std::string cell = "<table:table-cell><text:p>x</text:p></table:table-cell>";
  // The size limits are crossed by little input: 1000000 rows of 16384 cells with one letter each
  // make over 16 thousand million bytes from a single cell element, and 65 << 20 blanks are one
  // MiB more than the 64 allowed. The refusal has to come while counting, before such a text is
  // built up in memory.
  const struct {
    // What Rows gives: the numbered rows or the refusal. In the case of shared and inline strings,
    // B2 and D2 leave A and C empty, and the cells without a reference follow on as E, F and G.
    // Row 1 is listed although the sheet starts at row 2.
    std::string what, bytes, rows;
  } cases[] = {
      {"repeats of empty rows and cells cost nothing",
       Ods("<table:table-row table:number-rows-repeated='1048574'><table:table-cell "
           "table:number-columns-repeated='99999999'/></table:table-row><table:table-row>"
           "<table:table-cell table:number-columns-repeated='2'/>" + cell + "</table:table-row>"),
       "1:\n1048575: ||x\n"},
      {"past the last row", Ods("<table:table-row table:number-rows-repeated='99999999'><table:table-cell/>"
                                "</table:table-row><table:table-row>" + cell + "</table:table-row>"),
       "a row past row 16777216, the last an office program has"},
      {"a cell's text repeated", Ods("<table:table-row table:number-rows-repeated='2'><table:table-cell "
                                     "table:number-columns-repeated='2'><text:p>a<text:line-break/>b</text:p>"
                                     "</table:table-cell></table:table-row>"),
       "1: a\nb|a\nb\n2: a\nb|a\nb\n"},
      {"a note and a shape are no part of the cell",
       Ods("<table:table-row><table:table-cell><office:annotation><text:p>note</text:p></office:annotation>"
           "<text:p>a<text:s text:c='3'/>b<text:tab/>c</text:p></table:table-cell></table:table-row>"),
       "1: a   b\tc\n"},
      {"white space in a paragraph's text shows as a space between words",
       Ods("<table:table-row><table:table-cell><text:p>\n  a  \t <text:span>b</text:span> <text:s/> c"
           "</text:p></table:table-cell></table:table-row>"),
       "1: a b  c\n"},
      {"a repeat bomb", Ods("<table:table-row table:number-rows-repeated='1000000'><table:table-cell "
                            "table:number-columns-repeated='16384'><text:p>x</text:p></table:table-cell>"
                            "</table:table-row>"),
       "its cells hold more than 64 MB, more than any address list"},
      {"past the last column", Ods("<table:table-row><table:table-cell table:number-columns-repeated='16384'/>" +
                                   cell + "</table:table-row>"),
       "a cell past column 16384, the last an office program has"},
      {"shared and inline strings, gaps, a formula's text, CR as the format writes it",
       Xlsx("<row r='2'><c r='B2' t='s'><v>1</v></c><c r='D2' t='inlineStr'><is><t>in_x000D_\nline</t></is></c>"
            "<c t='str'><f>A1</f><v>=</v></c><c t='b'><v>1</v></c><c><v>1e20</v></c></row>"),
       "1:\n2: |two||in\nline|=|TRUE|1E+20\n"},
      {"a cell naming shared text there is not", Xlsx("<row><c t='s'><v>2</v></c></row>"),
       "damaged: a cell names shared text 2, of 2"},
      {"rows out of order", Xlsx("<row r='3'><c><v>1</v></c></row><row r='2'/>"),
       "damaged: row 2 comes after row 3"},
      {"a row past the last", Xlsx("<row r='9223372036854775807'><c><v>1</v></c></row>"),
       "a row past row 16777216, the last an office program has"},
      {"not XML", Xlsx("<row><c><v>1</c></row>"), "damaged: xl/worksheets/s.xml is not XML (line 1: mismatched tag)"},
      {"a zip bomb", ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                            {"content.xml", "<x>" + std::string(65 << 20, ' ')}}),
       "damaged: content.xml unpacks to more than 64 MB, more than any address list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rows(Read(c.bytes)), c.rows);
  }
}

TEST(OfficeSheet, RefusalsSayTheirRowAndNoControlCode) {
  // Row 1 is sound and row 7 is not, so the number in the message must be that of the failing row,
  // neither the first row nor the second one read.
  const TableRead read = Read(Xlsx("<row r='1'><c><v>1</v></c></row><row r='7'><c t='s'><v>9</v></c></row>"));
  EXPECT_EQ(TableRefusalText("a.xlsx", read), "a.xlsx: row 7: damaged: a cell names shared text 9, of 2");
  // U+009B, which a terminal may take as the start of a control sequence.
  EXPECT_EQ(Read(Ods("", "a\xC2\x9B" "2J"), "none").refusal, "no table \"none\" (--table NAME chooses one: \"a?2J\")");
}

TEST(ZipArchive, ASmallMemberComesWholeALargeOneInPiecesAndEachEnds) {
  std::string large(5 << 20, 'x');
  // A letter that changes along the text, 'a' at 0, 'r' at 4099, 'i' at 8198, makes pieces
  // delivered in the wrong order show up, which a plain run of x would hide.
  for (std::size_t i = 0; i < large.size(); i += 4099) large[i] = static_cast<char>('a' + i % 26);
  const std::string bytes = ZipOf({{"small.xml", "<a>small</a>"}, {"large.xml", large}, {"empty", ""}});
  const ZipArchive zip(bytes);
  ASSERT_EQ(zip.error(), "");
  for (const auto& [name, content] : {std::pair<std::string, std::string>{"small.xml", "<a>small</a>"},
                                      {"large.xml", large}, {"empty", ""}}) {
    std::vector<std::pair<std::size_t, bool>> pieces;
    std::string read, why;
    ASSERT_TRUE(zip.Read(name, [&](std::string_view piece, bool last) {
      pieces.emplace_back(piece.size(), last);
      read += piece;
      return true;
    }, why)) << why;
    EXPECT_EQ(read, content) << name;
    // The empty member must also bring one call, with no bytes and the last flag set; a reader
    // that waits for the flag would otherwise never finish. The check also guards the back() that
    // follows.
    ASSERT_FALSE(pieces.empty());
    EXPECT_TRUE(pieces.back().second) << name;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_FALSE(pieces[i].second) << name;
    // The members of 11 and 0 bytes must come in a single piece, the one of 5 MiB in several.
    if (content.size() < (4 << 20)) EXPECT_EQ(pieces.size(), 1u) << name;
    else EXPECT_GT(pieces.size(), 1u);
  }
}

TEST(NumberFormat, NumbersShowAsTheirFormatSays) {
  const struct {
    double value;
    // Sections are split by semicolons. Without a condition they serve positive, negative and
    // zero, so -5 under "0;(0)" takes the second and loses its minus sign to the brackets. With
    // [<=9999999], 5551234 takes the first section and 5551234567 the second. Digits fill the
    // places from the right: 123456789 under "00000-0000" gives 12345-6789.
    const char* code;
    // Dates come out as year-month-day whatever order the code asks for, and the fraction is the
    // time of day: 43539.5 is noon. Day 60 shows as 1900-02-29, a date that never was but that
    // spreadsheets count, so later day numbers depend on it.
    const char* shown;
  } cases[] = {
      {1067, "", "1067"},
      {0.1 + 0.2, "General", "0.3"},
      {1.0 / 3, "General", "0.333333333333333"},
      {-2.5, "General", "-2.5"},
      {1067, "00000", "01067"},
      {801, "0000", "0801"},
      {12.7, "0", "13"},
      {-12.7, "0", "-13"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {2.5, "0.00", "2.50"},
      {2.5, "#.##", "2.5"},
      {0.256, "0.0%", "25.6%"},
      {123456789, "00000-0000", "12345-6789"},
      {5551234567, "(000) 000-0000", "(555) 123-4567"},
      {5551234, "[<=9999999]000-0000;(000) 000-0000", "555-1234"},
      {5551234567, "[<=9999999]000-0000;(000) 000-0000", "(555) 123-4567"},
      {-5, "0;(0)", "(5)"},
      {0, "0;-0;\"none\"", "none"},
      {42, "\"Nr. \"0", "Nr. 42"},
      {42, "[$€-407] #,##0", "€ 42"},
      {43539, "yyyy\\-mm\\-dd", "2019-03-15"},
      {43539.5, "dd.mm.yyyy hh:mm", "2019-03-15 12:00"},
      {0.75, "h:mm:ss", "18:00:00"},
      {60, "d/m/yyyy", "1900-02-29"},
      {1, "mm/dd/yy", "1900-01-01"},
      {1234.5, "0.00E+00", "1234.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.code), c.shown) << c.value << " " << c.code;
  // The third argument counts days from 1904 instead of 1900, which makes day 0 the first of
  // January 1904.
  EXPECT_EQ(FormatNumber(0, "yyyy-mm-dd", true), "1904-01-01");
  // Longer than any code an office program writes: General, not 300 digits a cell.
  EXPECT_EQ(FormatNumber(42, std::string(300, '0')), "42");
  // Forty decimals are still honoured, unlike the 300 digits above. A double holds 0.5 exactly, so
  // the expected text is a 5 and 39 zeros, without rounding noise.
  EXPECT_EQ(FormatNumber(0.5, "0." + std::string(40, '0')), "0." + std::string(1, '5') + std::string(39, '0'));
}

TEST_F(OfficeImport, FilesOfOtherKindsAreNamedWithWhatToDo) {
  const std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(500, '\0');
  // A compound file's directory names its streams in UTF-16.
  const auto named = [](const std::string& name) {
    std::string wide;
    // The braces append two characters, so the zero byte is kept; as a C string it would end the
    // text. "Workbook" becomes 16 bytes.
    for (char c : name) wide += {c, '\0'};
    return wide;
  };
  const struct {
    // Bytes with zeros inside need an explicit length, as in the UTF-16 case: ten characters, 20
    // bytes. Its digit 1 is written \x31 because \0 followed by 1 would be read as one octal
    // escape.
    std::string bytes, said;
  } cases[] = {
      {compound + named("Workbook"), "an Excel 97-2003 workbook (.xls), which morvcsv does not read: open it in the "
                                     "office program and save it as .ods, .xlsx or CSV."},
      {compound + named("EncryptedPackage"), "an Office file protected by a password, which morvcsv does not read"},
      {"%PDF-1.7\n", "a PDF document, which morvcsv does not read: a mail merge takes"},
      {ZipOf({{"notes.txt", "hello"}, {"b.txt", ""}}),
       "a zip archive holding no spreadsheet (notes.txt, b.txt), which morvcsv does not read: unpack it"},
      {ZipOf({{"Index/Document.iwa", "x"}}), "an Apple Numbers file (.numbers), which morvcsv does not read: export"},
      {ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "\x93\x17"},
              {"META-INF/manifest.xml", "<manifest:file-entry><manifest:encryption-data/></manifest:file-entry>"}}),
       "an OpenDocument spreadsheet protected by a password, which morvcsv does not read: open it"},
      {ZipOf({{"word/document.xml", "<w/>"}}), "a Word document (.docx), not a spreadsheet"},
      {"\x89PNG\r\n\x1A\n....", "a PNG image, which morvcsv does not read"},
      {std::string("n\0a\0m\0e\0,\0l\0i\0n\0e\0\x31\0", 20), "UTF-16 text without its byte order mark, which morvcsv "
                                                              "does not read: give --encoding UTF-16LE."},
      {"PK\x03\x04 broken", "a zip archive that cannot be read ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // The name IN has no extension, so the kind can only be told from the content.
    WriteText("IN", c.bytes);
    const CsvRun run = Csv({"import", "ADDR", "IN"});
    EXPECT_EQ(run.rc, 1);
    // Position 0 means that the message must begin this way; the expected texts stop early, and
    // what follows them is left open.
    EXPECT_EQ(run.err.find("morvcsv: IN is " + c.said), 0u) << run.err;
    EXPECT_FALSE(FileExists("ADDR.LST"));
  }
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

// A file cut short inside the bytes that tell its kind is never read past
// its end: a WebP image is named once its mark is whole.
TEST(InputKind, AFileCutShortInItsMarkIsNeverReadPastItsEnd) {
  // The length is given because of the zeros in the size field. WEBP stands in bytes 8 to 11, so
  // the mark is whole from 12 bytes on.
  const std::string webp = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16);
  for (std::size_t n = 0; n <= webp.size(); ++n) {
    // substr makes a string of its own with just n bytes. A view into the full text would let a
    // read past the end find the real mark and go unnoticed.
    const Sniffed kind = SniffInput(webp.substr(0, n), false);
    EXPECT_EQ(kind.what == "a WebP image", n >= 12) << n;
  }
}

}  // namespace
}  // namespace morv
