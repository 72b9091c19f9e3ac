// morvcsv import of address blocks: --lines and --name over a sheet's own
// columns, and the contact exports of address books, each contact its
// standard address block.
#include "common/text/cp437.h"
#include "tests/tools/contact_exports.h"
#include "tests/tools/csv_fixture.h"
#include "tools/csv/address_block.h"
#include "tools/csv/address_template.h"
#include "tools/csv/import_check.h"

namespace morv {
namespace {

// Each case goes through the same three steps as an import: ParseTemplate reads the text,
// FillTemplate puts a row's cells in, LabelLines gives the lines that are left. No file is read,
// so a failure here lies in the template code and not in the reading of a sheet.
TEST(AddressTemplate, LinesOfARow) {
  struct Case {
    std::string text;
    std::vector<std::string> cells;  // of the template's columns, in the order they first appear
    std::vector<std::string> lines;
  } cases[] = {
      // A line whose fields are all empty is left out, the lines below move up;
      // a field of two lines is two lines.
      {"{Firma}|{Vorname} {Nachname}|{Straße}|{PLZ} {Ort}|{Land}",
       {"", "Jürgen", "Müller", "c/o Schmidt\nHauptstraße 5", "10115", "Berlin", ""},
       {"Jürgen Müller", "c/o Schmidt", "Hauptstraße 5", "10115 Berlin"}},
      // An empty field takes the spaces after it along.
      {"{Title} {First} {Middle} {Last}", {"", "Ann", "", "Lee"}, {"Ann Lee"}},
      {"{City}, {Region} {Code}", {"Springfield", "", "62704"}, {"Springfield, 62704"}},
      {"Attn: {Name}|{Street}", {" ", "1 Mill Lane"}, {"1 Mill Lane"}},
      // Lines without fields stay, an empty one too.
      {"To the tenant|{Street}||{Town}", {"", "Leeds"}, {"To the tenant", "", "Leeds"}},
      // A cell's empty lines and its line ends of any kind.
      {"{Street}, {Town}", {"a\r\n\r\nb  \r", "York"}, {"a", "b, York"}},
      {"\\{{A}\\}\\|\\\\", {"x"}, {"{x}|\\"}},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<AddressTemplate> t = ParseTemplate(c.text, why);
    // This has to be an ASSERT: the lines below read *t, which holds nothing when the template was
    // refused.
    ASSERT_TRUE(t) << c.text << ": " << why;
    // Cells are matched to columns by position alone, so a case with a cell too few or too many
    // has to stop here, before FillTemplate gets them.
    ASSERT_EQ(t->columns.size(), c.cells.size()) << c.text;
    // The views point into c.cells, which outlives them; the strings are not copied.
    std::vector<std::string_view> cells(c.cells.begin(), c.cells.end());
    // Traced for the cell "a\r\n\r\nb  \r" with York: the cell's empty line goes, and so do the
    // spaces and the CR after b, so the comma follows b directly and the result is "a" and "b,
    // York".
    EXPECT_EQ(LabelLines(FillTemplate(*t, cells)), c.lines) << c.text;
  }
  // Texts ParseTemplate must refuse, each with its exact reason. The field of one space shows that
  // a blank name counts as an empty one.
  for (auto [text, why] : std::vector<std::pair<std::string, std::string>>{
           {"{Vorname", "a { without its }"},
           {"Ort}", "a } without its {: \\} writes a brace"},
           {"{ }", "an empty field {}: a field names a column, as {City}"},
           {"{a{b}}", "a { inside a field: \\{ writes a brace"}}) {
    // A new string for each text, so that a reason left from the case before cannot pass for this
    // one.
    std::string said;
    EXPECT_FALSE(ParseTemplate(text, said)) << text;
    EXPECT_EQ(said, why) << text;
  }
}

// Works through files: a test writes a sheet, runs the real import on it and reads the labels back
// out of ADDR.LST. The list stays between imports of one test, so a test that compares all labels
// after a second import removes it first.
class AddressTest : public CsvTest {
 protected:
  // The bytes are written unchanged, so a sheet's character set and line ends reach the reader as
  // the test made them. The file name matters too, as the import puts it before its messages.
  static CsvRun ImportWith(const std::string& bytes, std::vector<std::string> options, const std::string& in = "IN.CSV") {
    WriteText(in, bytes);
    std::vector<std::string> args{"import"};
    // Options stand between the command and the two file names: {"--replace"} becomes import
    // --replace ADDR IN.CSV.
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"ADDR", in});
    return Csv(args);
  }
  // The labels of ADDR.LST as name and lines, in UTF-8.
  static std::vector<std::vector<std::string>> Labels() {
    const std::string list = FileText("ADDR.LST");
    std::vector<std::vector<std::string>> labels;
    // Record 0 is the list's header, so labels begin at 1. Testing k + 1 records against the size
    // makes sure record k is there in full before RecordOf copies it: a list of four records gives
    // k from 1 to 3.
    for (int k = 1; static_cast<std::size_t>(k + 1) * kRecordSize <= list.size(); ++k) {
      const LabelRecord r = RecordOf(list, k);
      // The first free slot ends the labels; a label stored after one would not be seen here.
      if (IsFreeSlot(r)) break;
      // Names and lines are stored in code page 437 and padded with spaces. Both are undone here,
      // so that the tests can compare with plain UTF-8 text.
      std::vector<std::string> label{Cp437ToUtf8(TrimSpaces(r.Name()))};
      // All lines are taken first and the empty ones at the end dropped after that, so an empty
      // line between two filled ones still shows as "".
      for (int i = 1; i <= kLineCount; ++i) label.push_back(Cp437ToUtf8(TrimSpaces(r.Line(i))));
      while (label.back().empty()) label.pop_back();
      labels.push_back(label);
    }
    return labels;
  }
};

using LabelTexts = std::vector<std::vector<std::string>>;

// A sheet of the office's own columns, semicolons and a two-line street.
const std::string kKunden =
    "Firma;Vorname;Nachname;Stra\xC3\x9F" "e;PLZ;Ort;Land;E-Mail\n"
    ";J\xC3\xBCrgen;M\xC3\xBCller;\"c/o Schmidt\nHauptstra\xC3\x9F" "e 5\";10115;Berlin;;jm@example.de\n"
    "B\xC3\xA4" "ckerei Korn;Anna;Korn;Am Markt 1;50667;K\xC3\xB6ln;;\n"
    "Korn & Co;Anna;Korn;Am Markt 2;50667;K\xC3\xB6ln;;\n";

TEST_F(AddressTest, LinesAndNameTemplatesMakeEachLabel) {
  // The name template writes its columns in another case than the header, so this passes only
  // while column names match without regard to case. In the first row Firma and Land are empty and
  // the street has two lines, which makes four lines of the five fields.
  CsvRun run = ImportWith(
      kKunden, {"--lines", "{Firma}|{Vorname} {Nachname}|{Straße}|{PLZ} {Ort}|{Land}", "--name", "{nachname} {VORNAME}"});
  ASSERT_EQ(run.rc, 0) << run.err;
  // With --name given there is nothing to report; the notice about naming from the first line
  // belongs to the import without it, below.
  EXPECT_EQ(run.err, "");
  // A name --name makes is upper-cased as morvek does, and numbered where taken.
  EXPECT_EQ(Labels(), (LabelTexts{{"MüLLER JüRGEN", "Jürgen Müller", "c/o Schmidt", "Hauptstraße 5", "10115 Berlin"},
                              {"KORN ANNA", "Bäckerei Korn", "Anna Korn", "Am Markt 1", "50667 Köln"},
                              {"KORN ANNA 2", "Korn & Co", "Anna Korn", "Am Markt 2", "50667 Köln"}}));
  // Stored as morvek saves a label: Normal, left, padded.
  EXPECT_EQ(RecordOf(FileText("ADDR.LST"), 1).bytes,
            SavedLabel("M\x81LLER J\x81RGEN",
                       {{"J\x81rgen M\x81ller"}, {"c/o Schmidt"}, {"Hauptstra\xE1" "e 5"}, {"10115 Berlin"}})
                .bytes);

  // Without --name each is named from its first line.
  std::filesystem::remove("ADDR.LST");
  run = ImportWith(kKunden, {"--lines", "{Vorname} {Nachname}|{Ort}"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.err, "IN.CSV: no name column: each label is named from its first line\n");
  // Both Korn rows give the same first line, so the second label's name gets a number. The ü stays
  // small in the upper-cased names.
  EXPECT_EQ(Labels(), (LabelTexts{{"JüRGEN MüLLER", "Jürgen Müller", "Berlin"},
                              {"ANNA KORN", "Anna Korn", "Köln"},
                              {"ANNA KORN 2", "Anna Korn", "Köln"}}));
}

// A refusal must leave the list byte for byte as it was, and one run must report every problem it
// finds instead of ending at the first.
TEST_F(AddressTest, WhatATemplateCannotMakeIsRefusedWithItsRow) {
  WriteText("ADDR.LST", ListOf({}, 3));
  const std::string before = FileText("ADDR.LST");
  // Rows are counted as records with the header as row 1, so the three-line street does not shift
  // the numbers and Bo Berg is row 3. Ann Lee's row makes 1 + 3 + 1 + 1 = 6 lines. The empty row 4
  // and the one-line row 5 are no problem.
  CsvRun run = ImportWith(
      "Person;Street;Town;Country\n"
      "Ann Lee;\"Flat 3\nMill House\n12 Mill Lane\";York;England\n"
      "Bo Berg;\"The Old Vicarage, Church Street, Upper Slaughter\";Cheltenham;\n"
      ";;;\n"
      ";;;England\n",
      {"--lines", "{Person}|{Street}|{Town}|{Country}|{Postcode}"});
  EXPECT_EQ(run.rc, kRefused);
  // The missing column is reported against the header, so row 1 counts among the three rows. The
  // import still goes on to check the other rows with the columns it does have.
  EXPECT_EQ(run.err,
            "IN.CSV: row 1: --lines names a column the header lacks: \"Postcode\" (it has \"Person\", \"Street\", "
            "\"Town\", \"Country\")\n"
            "IN.CSV: row 2: 6 lines, more than the 5 of a label: Ann Lee | Flat 3 | Mill House | 12 Mill Lane | York "
            "| England\n"
            "IN.CSV: row 3, line 2: 48 characters, more than the 34 a normal line holds\n"
            "IN.CSV: 3 problems in 3 rows\n"
            "Nothing was written: ADDR.LST is as it was.\n");
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary files on a failure.
  EXPECT_TRUE(FileText("ADDR.LST") == before);

  // A column the template names is its own, not the label's name.
  std::filesystem::remove("ADDR.LST");
  // Both rows have Meier under Name. If that column also named the labels, they would differ only
  // by a number; as the template uses it, each name comes from the first line instead.
  run = ImportWith("Name;Vorname;Ort\nMeier;Eva;Bonn\nMeier;Udo;Bonn\n", {"--lines", "{Vorname} {Name}|{Ort}"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(Labels(), (LabelTexts{{"EVA MEIER", "Eva Meier", "Bonn"}, {"UDO MEIER", "Udo Meier", "Bonn"}}));

  // A row the template makes no line of has no label.
  run = ImportWith("Person;Town;Phone\nAnn;York;\n;;0113\n", {"--lines", "{Person}|{Town}"});
  ASSERT_EQ(run.rc, 0) << run.err;
  // Row 3 has only a phone number, which the template does not name. That is a notice and not a
  // refusal: the import still ends with 0.
  EXPECT_EQ(run.err,
            "IN.CSV: --lines makes no line of row 3: no label for it\n"
            "IN.CSV: no name column: each label is named from its first line\n");

  // Mistakes in the arguments themselves, which end in kBadUsage and not in the kRefused of a
  // sheet that cannot be imported.
  for (auto [args, said] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--lines", "{Vorname"}, "morvcsv: --lines '{Vorname': a { without its }\n"},
           {{"--name", "{A}|{B}"}, "morvcsv: --name '{A}|{B}': a name is one line: no |\n"},
           {{"ADDR", "IN.CSV", "--lines"}, "Usage: morvcsv export"}}) {
    args.insert(args.begin(), "import");
    // With "import" in front, the first two cases have three arguments and get the file names
    // added. The third already has four and must stay as it is: its --lines has to come last,
    // without a value, or it would take the next argument as its template.
    if (args.size() < 4) args.insert(args.end(), {"ADDR", "IN.CSV"});
    run = Csv(args);
    EXPECT_EQ(run.rc, kBadUsage);
    // Only the start is compared, as the usage text goes on after it. substr takes a shorter
    // message as well, which then simply compares unequal.
    EXPECT_EQ(run.err.substr(0, said.size()), said);
  }
}

// Outlook's export as it saves it on Windows: Windows-1252, every cell
// quoted, CR LF; Notes with line breaks, a contact with only an e-mail.
TEST_F(AddressTest, AnOutlookExportBecomesAddressBlocksWithNoOption) {
  // ExportSheet fills each column a contact does not name with an empty cell. In Windows-1252 ü is
  // the single byte FC, which never occurs in UTF-8, so the reader can tell that the sheet is not
  // UTF-8. The first contact has a business address and a home city, and only the business one may
  // show up in the label; the second has a home address alone, which is then used.
  const std::string sheet = Windows1252(ExportSheet(
      kOutlookHeader,
      {{{"First Name", "Jürgen"},
        {"Last Name", "Müller"},
        {"Company", "Müller GmbH"},
        {"Business Street", "Hauptstraße 5"},
        {"Business City", "Berlin"},
        {"Business Postal Code", "10115"},
        {"Business Country/Region", "Deutschland"},
        {"Home City", "Potsdam"},
        {"E-mail Address", "jm@example.de"},
        {"Notes", "Met at the fair.\r\nCall in May."}},
       {{"Title", "Dr."},
        {"First Name", "Ann"},
        {"Middle Name", "B."},
        {"Last Name", "Lee"},
        {"Home Street", "12 Elm Street\r\nApt 4"},
        {"Home City", "Springfield"},
        {"Home State", "IL"},
        {"Home Postal Code", "62704"}},
       {{"First Name", "Only"}, {"Last Name", "Mail"}, {"E-mail Address", "only@example.org"}},
       {{"First Name", "Marie"},
        {"Last Name", "Tremblay"},
        {"Company", "Érable Inc."},
        {"Business Street", "200 King St W"},
        {"Business City", "Toronto"},
        {"Business State", "ON"},
        {"Business Postal Code", "M5V 2T6"},
        {"Business Country/Region", "Canada"}}},
      true, "\r\n"));
  CsvRun run = ImportWith(sheet, {}, "contacts.CSV");
  ASSERT_EQ(run.rc, 0) << run.err;
  // Four contacts, three labels: the one without a postal address is left out and named by its
  // row, and the import still succeeds.
  EXPECT_EQ(run.out, "3 labels imported into ADDR.LST: 3 added, 0 replaced.\n");
  EXPECT_EQ(run.err,
            "contacts.CSV: not UTF-8: read as cp1252, as Outlook saves it on Windows (--encoding NAME reads it as "
            "another)\n"
            "contacts.CSV: an Outlook contacts export: each label is a contact's address block (--lines makes other "
            "lines)\n"
            "contacts.CSV: 1 contact has no postal address, and no label: row 4\n"
            "contacts.CSV: no name column: each label is named from its first line\n");
  EXPECT_EQ(Labels(), (LabelTexts{{"JüRGEN MüLLER", "Jürgen Müller", "Müller GmbH", "Hauptstraße 5", "10115 Berlin",
                               "Deutschland"},
                              // No country, a state of the US: city, state and ZIP code.
                              {"DR. ANN B. LEE", "Dr. Ann B. Lee", "12 Elm Street", "Apt 4", "Springfield, IL 62704"},
                              {"MARIE TREMBLAY", "Marie Tremblay", "Érable Inc.", "200 King St W",
                               "Toronto, ON M5V 2T6", "Canada"}}));

  // Six lines are more than a label holds: said with the row.
  run = ImportWith(ExportSheet(kOutlookHeader,
                               {{{"First Name", "A"},
                                 {"Company", "B"},
                                 {"Business Street", "1 C St"},
                                 {"Business Street 2", "Suite 2"},
                                 {"Business City", "D"},
                                 {"Business Country/Region", "E"}}},
                               true, "\r\n"),
                   {"--replace"});
  EXPECT_EQ(run.rc, kRefused);
  // Searched for and not compared whole, because other notices stand around it. Unlike the refusal
  // of a --lines template, this one ends with a hint to that option.
  EXPECT_NE(run.err.find("IN.CSV: row 2: 6 lines, more than the 5 of a label: A | B | 1 C St | Suite 2 | D | E (--lines "
                         "makes fewer of the contact's columns)\n"),
            std::string::npos)
      << run.err;
}

// Google Contacts' export: UTF-8, a street of two lines, a PO box, and a
// contact whose first address is empty.
TEST_F(AddressTest, AGoogleContactsExport) {
  // The first contact's formatted address repeats its parts, yet each line may appear only once in
  // the label. The second has no person's name, so the organization becomes the first line and
  // with it the label's name, and its address comes from the second group of columns.
  CsvRun run = ImportWith(
      ExportSheet(kGoogleHeader,
                  {{{"First Name", "Kim"},
                    {"Last Name", "Lee"},
                    {"Name Prefix", "Dr"},
                    {"Labels", "* myContacts"},
                    {"Address 1 - Label", "Work"},
                    {"Address 1 - Formatted", "1 Long Lane\nFloor 2\nLondon\nEC1A 9PN\nUnited Kingdom"},
                    {"Address 1 - Street", "1 Long Lane\nFloor 2"},
                    {"Address 1 - City", "London"},
                    {"Address 1 - Postal Code", "EC1A 9PN"},
                    {"Address 1 - Country", "United Kingdom"}},
                   {{"Organization Name", "Acme Supply"},
                    {"Address 2 - Label", "Work"},
                    {"Address 2 - PO Box", "PO Box 55"},
                    {"Address 2 - City", "Austin"},
                    {"Address 2 - Region", "TX"},
                    {"Address 2 - Postal Code", "78701"},
                    {"Address 2 - Country", "United States"}}},
                  false, "\n"),
      {});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_NE(run.err.find("IN.CSV: a Google Contacts export: each label"), std::string::npos) << run.err;
  // The place line depends on the country: the code stands before the city for London, but after
  // city and region for Austin.
  EXPECT_EQ(Labels(), (LabelTexts{{"DR KIM LEE", "Dr Kim Lee", "1 Long Lane", "Floor 2", "EC1A 9PN London",
                               "United Kingdom"},
                              {"ACME SUPPLY", "Acme Supply", "PO Box 55", "Austin, TX 78701", "United States"}}));
}

// Thunderbird's export: its work address before its home address, the
// display name for a contact without first and last name.
TEST_F(AddressTest, AThunderbirdExport) {
  // The header ends in an empty column name, so the import has to accept a column without one.
  // Anna has both addresses and the work one wins; her state FI does not appear in "50123
  // Firenze".
  CsvRun run = ImportWith(ExportSheet(kThunderbirdHeader,
                                      {{{"First Name", "Anna"},
                                        {"Last Name", "Neri"},
                                        {"Display Name", "Anna Neri"},
                                        {"Home Address", "Via Roma 1"},
                                        {"Home City", "Prato"},
                                        {"Work Address", "Via Larga 3"},
                                        {"Work City", "Firenze"},
                                        {"Work State", "FI"},
                                        {"Work ZipCode", "50123"},
                                        {"Work Country", "Italia"},
                                        {"Organization", "Studio Neri"}},
                                       {{"Display Name", "Pia"},
                                        {"Primary Email", "pia@example.it"},
                                        {"Home Address", "Corso Italia 7"},
                                        {"Home Address 2", "Scala B"},
                                        {"Home City", "Pisa"},
                                        {"Home ZipCode", "56125"}}},
                                      false, "\r\n"),
                          {});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_NE(run.err.find("IN.CSV: a Thunderbird address book: each label"), std::string::npos) << run.err;
  EXPECT_EQ(Labels(), (LabelTexts{{"ANNA NERI", "Anna Neri", "Studio Neri", "Via Larga 3", "50123 Firenze", "Italia"},
                                  {"PIA", "Pia", "Corso Italia 7", "Scala B", "56125 Pisa"}}));
}

// The table of a vCard file's cards: the full name before its parts.
TEST_F(AddressTest, VcardsTable) {
  // The first card has a full name and a prefix, and "Dr." must come out once. Its department
  // makes no line, and the extended address goes above the street. The second card has no full
  // name, so its name is put together from the parts.
  CsvRun run = ImportWith(ExportSheet(kVcardHeader,
                                      {{{"Full Name", "Dr. Jürgen Müller"},
                                        {"Prefix", "Dr."},
                                        {"Given Name", "Jürgen"},
                                        {"Family Name", "Müller"},
                                        {"Organization", "Müller GmbH"},
                                        {"Department", "Einkauf"},
                                        {"Extended Address", "c/o Schmidt"},
                                        {"Street", "Hauptstraße 5"},
                                        {"City", "Berlin"},
                                        {"Postal Code", "10115"}},
                                       {{"Given Name", "Bo"},
                                        {"Family Name", "Berg"},
                                        {"PO Box", "Box 12"},
                                        {"City", "Cheyenne"},
                                        {"Region", "WY"},
                                        {"Postal Code", "82001"},
                                        {"Country", "USA"}}},
                                      false, "\n"),
                          {});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_NE(run.err.find("IN.CSV: vCards: each label is a contact's address block"), std::string::npos) << run.err;
  EXPECT_EQ(Labels(), (LabelTexts{{"DR. JüRGEN MüLLER", "Dr. Jürgen Müller", "Müller GmbH", "c/o Schmidt",
                                   "Hauptstraße 5", "10115 Berlin"},
                                  {"BO BERG", "Bo Berg", "Box 12", "Cheyenne, WY 82001", "USA"}}));
}

// Exports are told by their columns; a sheet with a line column, or read
// with --map, is read by its columns instead.
TEST(RecogniseExport, ByTheColumnsOfTheHeader) {
  // Another shape of the Google header, with "Given Name" for "First Name", "Type" for "Label" and
  // "Organization 1 - Name" for "Organization Name". Both shapes must be recognised as the same
  // export.
  const std::vector<std::string> google_2022 = {
      "Name", "Given Name", "Additional Name", "Family Name", "Yomi Name", "Given Name Yomi", "Additional Name Yomi",
      "Family Name Yomi", "Name Prefix", "Name Suffix", "Initials", "Nickname", "Short Name", "Maiden Name",
      "Birthday", "Gender", "Location", "Billing Information", "Directory Server", "Mileage", "Occupation", "Hobby",
      "Sensitivity", "Priority", "Subject", "Notes", "Language", "Photo", "Group Membership", "E-mail 1 - Type",
      "E-mail 1 - Value", "Address 1 - Type", "Address 1 - Formatted", "Address 1 - Street", "Address 1 - City",
      "Address 1 - PO Box", "Address 1 - Region", "Address 1 - Postal Code", "Address 1 - Country",
      "Address 1 - Extended Address", "Organization 1 - Type", "Organization 1 - Name"};
  struct Case {
    std::vector<std::string> header;
    // Empty where no export may be recognised: name and address columns alone, as in an office's
    // own sheet, are not enough.
    std::string_view is;
  } cases[] = {{kOutlookHeader, "Outlook"},         {kGoogleHeader, "Google Contacts"},
               {google_2022, "Google Contacts"},    {kThunderbirdHeader, "Thunderbird"},
               {kVcardHeader, "vCard"},             {{"First Name", "Last Name", "Street", "City"}, ""},
               {{"name", "line1", "line2"}, ""}};
  for (const Case& c : cases) {
    const ContactExport* e = RecogniseExport(c.header);
    // RecogniseExport gives null for an unknown header, so the name is asked for only when there
    // is an export.
    EXPECT_EQ(e ? ExportName(*e) : "", c.is) << c.header[0];
  }
  std::vector<std::string> labelled = kOutlookHeader;
  labelled.push_back("Line1");
  // RecogniseExport looks at the header alone, while ExportOf also decides whether the export's
  // address block applies. One added line column is enough to turn it off.
  EXPECT_EQ(ExportOf(labelled, {}), nullptr);
  ImportOptions mapped;
  mapped.map.push_back({1, "Company"});
  EXPECT_EQ(ExportOf(kOutlookHeader, mapped), nullptr);
  // The counter-check: the same header without a line column or a map is still taken as an export,
  // so the two nulls above come from those changes alone.
  EXPECT_NE(ExportOf(kOutlookHeader, {}), nullptr);
}

}  // namespace
}  // namespace morv
