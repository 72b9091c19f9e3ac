// morvcsv import of sheets as office programs save them: their character
// sets, separators and line ends, natural headers, extra columns, no name
// column, characters code page 437 lacks, and QR codes.
#include <map>
#include <optional>

#include "common/text/cp437.h"
#include "tests/common/system_likeness.h"
#include "tests/tools/csv_fixture.h"
#include "tools/csv/transliterate.h"
#include "tools/qr/code_picture.h"

namespace morv {
namespace {

// A label as morvek saves it from UTF-8 texts: left-aligned Normal lines.
LabelRecord Saved(const std::string& name, const std::vector<std::string>& lines) {
  // The name is converted but not upper-cased, so callers give it as the import stores it, such as
  // "MüLLER" with its small ü.
  std::vector<Line> cp437;
  for (const std::string& l : lines) cp437.push_back({Utf8ToCp437(l)});
  return SavedLabel(Utf8ToCp437(name), cp437);
}

// Latin-1 text as UTF-16 with its byte order mark, little-endian.
std::string Utf16(const std::string& latin1) {
  std::string bytes = "\xFF\xFE";
  // A Latin-1 code is also its Unicode code point, so a zero high byte completes the unit: F6
  // becomes F6 00, U+00F6. The initializer list keeps that zero, which appending a C string would
  // drop.
  for (char c : latin1) bytes += {c, '\0'};
  return bytes;
}

// Adds a run with any options and a check of the whole list. ExpectLabels reads ADDR.LST, so it
// goes with runs that leave `list` at its default.
class SheetTest : public CsvTest {
 protected:
  static CsvRun ImportWith(const std::string& bytes, std::vector<std::string> options, const std::string& list = "ADDR") {
    WriteText("IN.CSV", bytes);
    std::vector<std::string> args{"import"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {list, "IN.CSV"});
    return Csv(args);
  }

  // The labels of ADDR.LST, compared by name and first line first, so that a
  // failure shows which.
  static void ExpectLabels(const std::vector<LabelRecord>& want) {
    const std::string list = FileText("ADDR.LST");
    std::vector<LabelRecord> got;
    // Labels are records 1 and up, and record k ends at (k + 1) * kRecordSize, so the condition
    // admits only complete records. The first free slot ends the list.
    for (int k = 1; static_cast<std::size_t>(k + 1) * kRecordSize <= list.size(); ++k) {
      LabelRecord r = RecordOf(list, k);
      if (IsFreeSlot(r)) break;
      got.push_back(r);
    }
    // The loop below indexes `got` by the size of `want`, so unequal sizes must stop here.
    // ASSERT_EQ leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(Cp437ToUtf8(got[k].Name()) + "|" + Cp437ToUtf8(got[k].Line(1)),
                Cp437ToUtf8(want[k].Name()) + "|" + Cp437ToUtf8(want[k].Line(1)));
      EXPECT_EQ(got[k].bytes, want[k].bytes) << "label " << k + 1;
    }
  }
};

// Excel in German, "CSV (Trennzeichen-getrennt)": Windows-1252, semicolons,
// CR LF, the office's own headers and columns no label has.
const std::string kExcelGerman =
    "Kunde;Firma;Strasse;Ort;E-Mail;Telefon;;\r\n"
    "m\xFCller;M\xFCller GmbH;Hauptstra\xDF" "e 5;10115 Berlin;info@mueller.de;030 1234;;\r\n"
    "baeck;\"B\xE4" "ckerei \x84" "Zum Korn\x93\";Am Markt 1;50667 K\xF6ln;;;;\r\n";

TEST_F(SheetTest, ExcelGermanWithEncodingMapAndIgnoreUnknown) {
  const std::vector<std::string> map = {"--map", "name=kunde", "--map", "line1=Firma", "--map", "line2= STRASSE ",
                                        "--map", "line3=Ort"};
  std::vector<std::string> options = {"--encoding", "cp1252", "--ignore-unknown", "--transliterate"};
  options.insert(options.end(), map.begin(), map.end());
  CsvRun run = ImportWith(kExcelGerman, options);
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "2 labels imported into ADDR.LST: 2 added, 0 replaced.\n");
  EXPECT_EQ(run.err,
            "IN.CSV: left out: \"E-Mail\", \"Telefon\"\n"
            "IN.CSV: \"„\" (U+201E) became \"\"\" 1 time\n"
            "IN.CSV: \"“\" (U+201C) became \"\"\" 1 time\n");
  // Names are upper-cased as morvek types them: a to z.
  ExpectLabels({Saved("MüLLER", {"Müller GmbH", "Hauptstraße 5", "10115 Berlin"}),
                Saved("BAECK", {"Bäckerei \"Zum Korn\"", "Am Markt 1", "50667 Köln"})});

  // Without --encoding, and without --map: the rows that are not UTF-8 and
  // the header, in one run.
  std::filesystem::remove("ADDR.LST");
  run = ImportWith(kExcelGerman, {"--ignore-unknown"});
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err,
            "IN.CSV: left out: \"Kunde\", \"Firma\", \"Strasse\", \"Ort\", \"E-Mail\", \"Telefon\"\n"
            "IN.CSV: not UTF-8: 2 rows: 2, 3 (save the sheet as CSV UTF-8, or give --encoding cp1252)\n"
            "IN.CSV: row 1: no line1 column: every label needs one (--map line1=COLUMN names the column that holds "
            "it, --lines makes the lines of other columns)\n"
            "IN.CSV: 3 problems in 3 rows\n"
            "Nothing was written: ADDR.LST was not created.\n");
  // Without --ignore-unknown the office's columns are refused, together;
  // an empty header cell is no column. The rows are checked all the same.
  run = ImportWith(kExcelGerman, {"--encoding", "cp1252", "--map", "line1=Firma"});
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err,
            "IN.CSV: row 1: 5 columns are not used: \"Kunde\", \"Strasse\", \"Ort\", \"E-Mail\", \"Telefon\" (the "
            "columns of a label: name, line1 to line5, mode1 to mode5, align1 to align5, picture, qr; --map "
            "FIELD=COLUMN reads one as a field, --lines makes label lines of them, --ignore-unknown leaves them "
            "out)\n"
            "IN.CSV: row 3, column line1: \"„\" (U+201E) is not in code page 437 (--transliterate writes it as \"\"\")\n"
            "IN.CSV: row 3, column line1: \"“\" (U+201C) is not in code page 437 (--transliterate writes it as \"\"\")\n"
            "IN.CSV: 7 problems in 2 rows\n"
            "Nothing was written: ADDR.LST was not created.\n");
  EXPECT_FALSE(FileExists("ADDR.LST"));
  // A --map of a column the sheet lacks (a typing error) is refused.
  std::vector<std::string> mistyped = options;
  mistyped.insert(mistyped.end(), {"--map", "line4=Telefn"});
  run = ImportWith(kExcelGerman, mistyped);
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err,
            "IN.CSV: left out: \"E-Mail\", \"Telefon\"\n"
            "IN.CSV: row 1: no column \"Telefn\" for --map line4=Telefn\n"
            "Nothing was written: ADDR.LST was not created.\n");
  EXPECT_FALSE(FileExists("ADDR.LST"));
}

TEST_F(SheetTest, ByteOrderMarksAndSeparators) {
  // Each sheet spells the same label, so one expected record serves all the cases. In the second,
  // Latin-1 would read the bytes C3 B6 as two characters instead of ö, and the label would not
  // match.
  struct Case {
    const char* from;
    std::string bytes;
    std::vector<std::string> options;
  } cases[] = {
      // Excel's "CSV UTF-8"; LibreOffice's empty cells after the last column.
      {"utf-8 mark", "\xEF\xBB\xBFname,line1,align1,,\r\nk\xC3\xB6ln,K\xC3\xB6ln,center,,\r\n", {}},
      {"a mark outweighs --encoding", "\xEF\xBB\xBFname;line1;align1\nk\xC3\xB6ln;K\xC3\xB6ln;centre\n",
       {"--encoding", "latin1"}},
      // Excel's "Unicode Text": UTF-16, tabs.
      {"utf-16", Utf16("name\tline1\talign1\r\nk\xF6ln\tK\xF6ln\tcentre\r\n"), {}},
      {"--separator", "name|line1|align1\nk\xF6ln|\"K\xF6ln\"|CENTER\n", {"--separator", "|", "--encoding", "latin1"}},
  };
  // Centred in the 34 characters of a normal line: (34 - 4) / 2 = 15 spaces on each side of
  // "Köln". Alignment 2 is what centre, center and CENTER all give. In the name, ö stays small
  // because only a to z are upper-cased.
  LabelRecord koeln = SavedLabel("K\x94LN", {{std::string(15, ' ') + "K\x94ln" + std::string(15, ' '), kNormal, 2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Without this the name would be in the list from the case before, and the import, run without
    // --replace, would refuse it.
    std::filesystem::remove("ADDR.LST");
    CsvRun run = ImportWith(c.bytes, c.options);
    ASSERT_EQ(run.rc, 0) << run.err;
    ExpectLabels({koeln});
  }
}

TEST_F(SheetTest, WithoutANameColumnEachLabelIsNamedFromItsFirstLine) {
  WriteText("ADDR.LST", ListOf({SavedLabel("ACME LTD", {{"old"}})}, 3));
  // A name counts as taken when the list or an earlier row has it, and numbers are tried from 2
  // up. So the three Acme rows get 2, 3 and 4, and the second Northern row keeps 18 characters to
  // make room for " 2" within 20.
  const std::string sheet =
      "line1,line2\n"
      ",Acme Ltd\n"                          // the first line that is not empty
      "Acme Ltd,2 Mill Lane\n"               // the list has ACME LTD: a number
      "Northern Rail Freight Services,York\n"  // cut to 20
      "Northern Rail Freight Depot,Leeds\n"    // the same 20 characters: cut for the number
      ",\n"                                   // an empty row is no label
      "Acme Ltd,3 Mill Lane\n";
  CsvRun run = ImportWith(sheet, {});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.err, "IN.CSV: no name column: each label is named from its first line\n");
  ExpectLabels({SavedLabel("ACME LTD", {{"old"}}), Saved("ACME LTD 2", {"", "Acme Ltd"}),
                Saved("ACME LTD 3", {"Acme Ltd", "2 Mill Lane"}),
                Saved("NORTHERN RAIL FREIGH", {"Northern Rail Freight Services", "York"}),
                Saved("NORTHERN RAIL FREI 2", {"Northern Rail Freight Depot", "Leeds"}),
                Saved("ACME LTD 4", {"Acme Ltd", "3 Mill Lane"})});

  // With --replace a name the list holds is that label's.
  WriteText("ADDR.LST", ListOf({SavedLabel("ACME LTD", {{"old"}})}, 3));
  // The first row may now take the name from the list and replaces that label. The second finds
  // the name used by row 2 of the same sheet, so it gets a number and is added.
  run = ImportWith("line1\nAcme Ltd\nAcme Ltd\n", {"--replace"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "2 labels imported into ADDR.LST: 1 added, 1 replaced.\n");
  ExpectLabels({Saved("ACME LTD", {"Acme Ltd"}), Saved("ACME LTD 2", {"Acme Ltd"})});

  // Row 2 has only empty cells and is skipped, but it still counts in the row numbers. Row 3 has a
  // mode, so it is a label, and one without a line to take a name from.
  run = ImportWith("line1,line2,mode1\n,,\n,,enlarged\n", {});
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_NE(run.err.find("IN.CSV: row 3: no line to name the label from: the sheet has no name column\n"),
            std::string::npos)
      << run.err;
}

// 135 of 300 rows of a European list hold a character code page 437 lacks.
TEST_F(SheetTest, TransliterateWritesEachAsItsNearestAsciiAndCountsEachKind) {
  const std::string sheet =
      "name,line1,line2\n"
      "s\xC3\xB8rensen,S\xC3\xB8ren S\xC3\xB8rensen,\xE2\x80\x9C" "Bl\xC3\xA5" "b\xC3\xA6r\xE2\x80\x9D \xE2\x80\x94 5 \xE2\x82\xAC\n"
      "\xC5\x82\xC3\xB3" "dz,\xC5\x81\xC3\xB3" "d\xC5\xBA Stra\xC3\x9F" "e,Caf\xC3\xA9 \xC3\x98st\n";
  CsvRun run = ImportWith(sheet, {});
  EXPECT_EQ(run.rc, kRefused);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "IN.CSV: \"ø\" (U+00F8) is not in code page 437: 2 cells, in row 2 (name, line1) (--transliterate writes it "
            "as \"o\")");

  run = ImportWith(sheet, {"--transliterate"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.err,
            "IN.CSV: \"ø\" (U+00F8) became \"o\" 3 times\n"
            "IN.CSV: \"“\" (U+201C) became \"\"\" 1 time\n"
            "IN.CSV: \"”\" (U+201D) became \"\"\" 1 time\n"
            "IN.CSV: \"—\" (U+2014) became \"-\" 1 time\n"
            "IN.CSV: \"€\" (U+20AC) became \"EUR\" 1 time\n"
            "IN.CSV: \"Ł\" (U+0141) became \"L\" 1 time\n"
            "IN.CSV: \"ź\" (U+017A) became \"z\" 1 time\n"
            "IN.CSV: \"Ø\" (U+00D8) became \"O\" 1 time\n"
            "IN.CSV: \"ł\" (U+0142) became \"l\" 1 time\n");
  // What code page 437 has stays: å æ ó ß é.
  ExpectLabels({Saved("SORENSEN", {"Soren Sorensen", "\"Blåbær\" - 5 EUR"}),
                Saved("LóDZ", {"Lódz Straße", "Café Ost"})});
}

TEST(AsciiLikeness, OnlyForWhatCodePage437LacksAndAlwaysPlainAscii) {
  int likenesses = 0;
  for (char32_t cp = 0x20; cp < 0x10000; ++cp) {
    std::optional<std::string_view> ascii = AsciiLikeness(cp);
    if (!ascii) continue;
    ++likenesses;
    // Below 0x20 covers both -1, no code at all, and the codes 1 to 31, which a label does not
    // take. Those are the cases in which CellToCp437 asks for a likeness.
    EXPECT_LT(UnicodeToCp437(cp), 0x20) << UnicodeHex(cp) << " is in code page 437";
    for (char c : *ascii) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << UnicodeHex(cp);
  }
  // Without a minimum, a table that gave no likeness at all would pass the loop above.
  EXPECT_GT(likenesses, 200);
  // The combining accent U+0301 has an empty likeness, which is not the same as none: it is
  // dropped from the text instead of being refused.
  for (auto [cp, ascii] : std::vector<std::pair<char32_t, std::string_view>>{
           {U'ø', "o"}, {U'Ø', "O"}, {U'ł', "l"}, {U'€', "EUR"}, {U'—', "-"}, {U'“', "\""}, {U'”', "\""},
           {U'Œ', "OE"}, {U'ș', "s"}, {U'\u0301', ""}, {U'•', "*"}})
    EXPECT_EQ(AsciiLikeness(cp), ascii) << UnicodeHex(cp);
  // Б, λ and 日 have no code and no likeness, so they stay refused even with --transliterate; ü
  // needs none because code page 437 has it.
  for (char32_t none : {U'Б', U'λ', U'日', U'ü', U'\n'}) EXPECT_FALSE(AsciiLikeness(none)) << UnicodeHex(none);
}

// Each character of the blocks the table covers, and those just past its
// ranges, as glibc writes it, but for the likenesses chosen otherwise here.
TEST(AsciiLikeness, AsTheSystemTransliteratesButWhereChosenOtherwise) {
  const SystemTransliteration system;
  if (!system.available()) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::map<char32_t, std::optional<std::string>> kChosen = {
      {U'\u00AD', ""},    // a soft hyphen is only where a word may break
      {U'¾', "3/4"},      // without the spaces around it
      {U'Þ', "Th"},       // in a word of small letters
      {U'ĸ', "k"},        // the letter it looks like
      {U'\u2007', " "},   // a space of digit width
      {U'\u200C', ""},    // zero-width joiners leave no trace
      {U'\u200D', ""},
      {U'—', "-"},        // one dash for every dash
      {U'‚', "'"},        // low quotation marks open a quotation
      {U'„', "\""},
      {U'′', "'"},        // primes look like the quotes
      {U'″', "\""},
      {U'™', "TM"},
  };
  std::vector<char32_t> cps;
  for (auto [first, last] : std::vector<std::pair<char32_t, char32_t>>{
           {0xA0, 0x17F}, {0x218, 0x21B}, {0x2FF, 0x370}, {0x1E9E, 0x1E9E}, {0x1FFF, 0x206F}})
    for (char32_t cp = first; cp <= last; ++cp) cps.push_back(cp);
  for (char32_t cp : {U'€', U'№', U'−', U'\uFEFF'}) cps.push_back(cp);
  for (char32_t cp : cps) {
    if (UnicodeToCp437(cp) >= 0) continue;  // written as it is
    const auto chosen = kChosen.find(cp);
    const std::optional<std::string> expected = chosen != kChosen.end() ? chosen->second : system.Likeness(cp);
    const std::optional<std::string_view> ours = AsciiLikeness(cp);
    EXPECT_EQ(ours ? std::optional<std::string>(*ours) : std::nullopt, expected) << UnicodeHex(cp);
  }
}

TEST_F(SheetTest, AQrColumnGivesEachLabelItsOwnCode) {
  // OLD takes record 1, so the imported labels follow as records 2 and 3, and the Data Matrix
  // label below as record 4.
  WriteText("ADDR.LST", ListOf({SavedLabel("OLD", {{"x"}})}, 3));
  CsvRun run = ImportWith(
      "name,line1,qr,picture\n"
      "A12,Shelf A-12,https://example.org/inv/A12,no\n"
      "B7,Bin 7, ,\n",  // an empty cell: no code
      {});
  ASSERT_EQ(run.rc, 0) << run.err;
  const std::string list = FileText("ADDR.LST");
  // The expected picture comes from the same function the import calls, so this checks that the
  // code reaches the right record with its flag set, not how the code is drawn.
  const CodePicture code = MakeCodePicture("https://example.org/inv/A12", MatrixCode::kQr);
  ASSERT_TRUE(code.ok) << code.text;
  LabelRecord a12 = SavedLabel("A12", {{"Shelf A-12"}});
  a12.SetGraphicFlag(1);
  std::copy(code.picture.begin(), code.picture.end(), a12.Picture());
  EXPECT_EQ(RecordOf(list, 2).bytes, a12.bytes);
  EXPECT_EQ(RecordOf(list, 3).bytes, SavedLabel("B7", {{"Bin 7"}}).bytes);

  run = ImportWith("name,line1,qr\nDM,Bin 8,B8\n", {"--datamatrix"});
  ASSERT_EQ(run.rc, 0) << run.err;
  const CodePicture dm = MakeCodePicture("B8", MatrixCode::kDataMatrix);
  EXPECT_TRUE(std::equal(dm.picture.begin(), dm.picture.end(), RecordOf(FileText("ADDR.LST"), 4).Picture()));

  // How much a code holds depends on the text: 32 small letters but 77 digits. The 20 characters
  // of the third case would fit a normal line of 34; the picture made from the qr cell cuts it to
  // 19.
  struct Case {
    std::string csv;
    std::string refusal;
  } cases[] = {
      {"name,line1,qr\nC,x," + std::string(33, 'q') + "\n",
       "row 2, column qr: 33 characters, more than the 32 a QR code of 88 x 52 dots holds of this text"},
      {"name,line1,qr\nC,x," + std::string(78, '1') + "\n",
       "row 2, column qr: 78 characters, more than the 77 a QR code of 88 x 52 dots holds of this text"},
      {"name,line1,qr\nC," + std::string(20, 'x') + ",q\n",
       "row 2, column line1: 20 characters, more than the 19 a normal line holds beside a picture"},
      {"name,line1,qr,picture\nOLD,x,q,yes\n",
       "row 2, column qr: a label has one picture: the picture column says yes, keep the old one, and the qr column "
       "gives a code"},
  };
  for (const Case& c : cases) {
    const std::string before = FileText("ADDR.LST");
    // --replace is needed for the last case: without it the name OLD would be refused as well, and
    // the text below allows one refusal.
    run = ImportWith(c.csv, {"--replace"});
    EXPECT_EQ(run.rc, kRefused);
    EXPECT_EQ(run.err, "IN.CSV: " + c.refusal + "\nNothing was written: ADDR.LST is as it was.\n");
    EXPECT_TRUE(FileText("ADDR.LST") == before);
  }
}

}  // namespace
}  // namespace morv
