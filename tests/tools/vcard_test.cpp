// vCards as phones, Apple, Google and Thunderbird export them (2.1, 3.0,
// 4.0): each card a row of its name, organisation and chosen address;
// folded and quoted-printable lines, escapes, character sets; refusals
// with the card's row and the file's line.
#include "tools/csv/vcard.h"

#include "tests/tools/csv_fixture.h"
#include "tools/csv/input_kind.h"

namespace morv {
namespace {

// The cards' rows, the header left out.
std::string Cards(const TableRead& read) { return RowsText(read, 2); }

// Each \n becomes \r\n, so a case can be typed with plain line ends. Text that already holds \r\n
// would come out as \r\r\n, which is why the Windows-1252 case, typed with its own \r\n, is not
// passed through here.
std::string Crlf(const std::string& lines) {
  std::string text;
  for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return text;
}

TEST(Vcard, EachVersionReadsAsItsCards) {
  const struct {
    const char* what;
    // A std::string and not a pointer: the UTF-16 case has a zero byte after each ASCII character,
    // and a C string would end at the first.
    std::string text;
    AddressChoice address;
    // Empty where no --encoding is given. The byte F8 in "Søren" shows what it changes: cp1252
    // reads it as ø, while with neither an encoding nor a CHARSET the card is refused, since the
    // byte is not valid UTF-8.
    const char* encoding;
    // Cells joined by |, trailing empty ones left off: full name, prefix, given, middle and family
    // name, suffix, organisation and its unit, then the seven ADR parts in their vCard order. A
    // card with only a name is thus "3: Ann". A refusal begins with "FILE:" instead.
    const char* rows;
  } cases[] = {
      {"2.1 from a phone: quoted-printable UTF-8, a soft line break, a line break in the street",
       Crlf("BEGIN:VCARD\nVERSION:2.1\n"
            "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\n"
            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller\n"
            "TEL;CELL:+49 170 1234567\n"
            "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe=\n"
            " 5=0D=0AHinterh=\n"
            "aus;Berlin;;10115;\n"
            "END:VCARD\n"),
       AddressChoice::kPreferred, "",
       "2: Jürgen Müller||Jürgen||Müller||||||Hauptstraße 5\nHinterhaus|Berlin||10115\n"},
      {"2.1 from Outlook: Windows-1252, bare types, a name without FN, a fold before a space kept, an address "
       "not taken not read",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:B\xE4" "cker;Anna;;Dr.\r\n"
       "ORG;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:B=E4ckerei;Versand\r\n"
       "ADR;HOME;PREF:;;Im G\xE4\xDF" "chen 2;Bonn;;53111\r\n"
       "ADR;WORK;CHARSET=Windows-1252:;;Am Markt 1;K\xF6ln\r\n Innenstadt;;50667;Deutschland\r\nEND:VCARD\r\n",
       AddressChoice::kWork, "",
       "2: Dr. Anna Bäcker|Dr.|Anna||Bäcker||Bäckerei|Versand|||Am Markt 1|Köln Innenstadt||50667|Deutschland\n"},
      {"2.1 without a character set, read in the one --encoding gives",
       "BEGIN:VCARD\nVERSION:2.1\nFN:S\xF8ren\nEND:VCARD\n", AddressChoice::kPreferred, "cp1252", "2: Søren\n"},
      {"3.0 from Apple: groups, folded lines, the preferred address among two, escapes",
       Crlf("BEGIN:VCARD\nVERSION:3.0\nPRODID:-//Apple Inc.//macOS 14.0//EN\nN:Cook;Tim;;;\nFN:Tim\n  Cook\n"
            "ORG:Apple\\, Inc.;Operations\n"
            "item1.ADR;type=HOME:;;1 Main St;Palo Alto;CA;94301;USA\n"
            "item2.ADR;type=WORK;type=pref:;;One Apple\n Park Way;Cupertino;CA;95014;USA\n"
            "item2.X-ABLabel:_$!<Work>!$_\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\nEND:VCARD\n"),
       AddressChoice::kPreferred, "",
       "2: Tim Cook||Tim||Cook||Apple, Inc.|Operations|||One ApplePark Way|Cupertino|CA|95014|USA\n3: Ann\n"},
      {"4.0: PREF numbers, a quoted LABEL holding : and ;, --address work without one takes the preferred",
       Crlf("BEGIN:VCARD\nVERSION:4.0\nFN:Li Wei\nN:Li;Wei;;;\n"
            "ADR;TYPE=home;PREF=2:;;2 Side Rd;Leeds;;LS1 1AA;UK\n"
            "ADR;TYPE=\"home,postal\";PREF=1;LABEL=\"Flat 3: 7 High St;\\nLeeds\":;Flat 3;7 High St;Leeds;;LS2 2BB;UK\n"
            "END:VCARD\n"),
       AddressChoice::kWork, "", "2: Li Wei||Wei||Li|||||Flat 3|7 High St|Leeds||LS2 2BB|UK\n"},
      {"UTF-16 with its mark, a nested agent's card left out",
       std::string("\xFF\xFE", 2) + [] {
         std::string wide;
         // Adding a zero byte gives little-endian UTF-16, as the mark FF FE announces, and works
         // only for ASCII text. The first END:VCARD closes the agent's card and the second its
         // owner's, so FN:Agent must neither replace Boss nor add a row.
         for (char c : std::string("BEGIN:VCARD\nVERSION:2.1\nFN:Boss\nAGENT:\nBEGIN:VCARD\nFN:Agent\n"
                                   "END:VCARD\nEND:VCARD\n"))
           wide += {c, '\0'};
         return wide;
       }(),
       AddressChoice::kPreferred, "", "2: Boss\n"},
      {"not UTF-8 without --encoding", "BEGIN:VCARD\nVERSION:2.1\nFN:S\xF8ren\nEND:VCARD\n",
       AddressChoice::kPreferred, "",
       "FILE: row 2: line 3: not UTF-8 text; give --encoding cp1252, or the character set the file is in"},
      {"a card never ended", "BEGIN:VCARD\nFN:A\nEND:VCARD\n\nBEGIN:VCARD\nFN:B\n", AddressChoice::kPreferred, "",
       "FILE: row 3: line 6: no END:VCARD after the card that begins on line 5"},
      {"text between cards", "BEGIN:VCARD\nFN:A\nEND:VCARD\nFN:B\nEND:VCARD\n", AddressChoice::kPreferred, "",
       "FILE: row 3: line 4: text outside a card (BEGIN:VCARD ... END:VCARD)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A text not recognised as a vCard ends the whole test, so the cases after it do not run; a
    // mismatch in the rows lets the loop go on.
    ASSERT_TRUE(BeginsVcard(c.text));
    EXPECT_EQ(Cards(ReadVcards(c.text, c.address, c.encoding)), c.rows);
  }
}

using VcardImport = CsvTest;

TEST_F(VcardImport, CardsImportByTheirColumns) {
  WriteText("contacts.vcf", "BEGIN:VCARD\nVERSION:3.0\nFN:Jürgen Müller\nORG:Müller GmbH\n"
                            "ADR;TYPE=work:;;Hauptstraße 5;Berlin;;10115;\nEND:VCARD\n");
  // WORK is accepted in capitals, and "street" finds the column Street: case matters in neither.
  CsvRun run = Csv({"import", "--ignore-unknown", "--address", "WORK", "--map", "line1=Full Name", "--map",
                    "line2=street", "--map", "line3=City", "ADDR", "contacts.vcf"});
  // Stops with the tool's own message, as the checks below need the record the import wrote.
  ASSERT_EQ(run.rc, 0) << run.err;
  const LabelRecord label = RecordOf(FileText("ADDR.LST"), 1);
  // The list holds DOS code page bytes: E1 is ß, 81 is ü. The literal is cut after \xE1 because
  // the e that follows would be read as another hex digit.
  EXPECT_EQ(TrimSpaces(label.Line(2)), "Hauptstra\xE1" "e 5");
  // The name comes back in capitals, yet ü stays the small 81: only its ASCII letters are raised.
  EXPECT_EQ(TrimSpaces(label.Name()), "J\x81RGEN M\x81LLER");

  run = Csv({"import", "--address", "office", "ADDR", "contacts.vcf"});
  EXPECT_EQ(run.rc, 2);
  EXPECT_EQ(run.err, "morvcsv: --address takes work or home, not \"office\"\n");
  WriteText("in.csv", "line1\nx\n");
  // A CSV file has no address to choose, so the option is refused, not ignored, and no list is
  // created.
  run = Csv({"import", "--address", "home", "NEW", "in.csv"});
  EXPECT_EQ(run.err, "morvcsv: --address chooses the address of a vCard; in.csv is CSV text.\n"
                     "Nothing was written: NEW.LST was not created.\n");
}

}  // namespace
}  // namespace morv
