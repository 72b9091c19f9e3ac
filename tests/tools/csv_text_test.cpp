// The CSV text itself: quoting, line ends, separators and where a broken
// text stops; and the bytes of a sheet as text.
#include "tools/csv/csv_text.h"
#include "tools/csv/sheet_encoding.h"

#include <gtest/gtest.h>

namespace morv {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Feeds short texts held in memory to the CSV reader, the CSV writer, the separator search, the
// row count and the sheet decoder, mostly from tables of cases. This helper reduces a parsed text
// to its bare cells, so that it compares with a nested literal; row numbers and the broken row are
// checked apart from it. The writer is also checked by reading its lines back.
Rows CellsOf(const CsvText& t) {
  Rows rows;
  for (const CsvRow& r : t.rows) rows.push_back(r.cells);
  return rows;
}

TEST(ReadCsv, Table) {
  struct Case {
    std::string text;
    Rows rows;
    // 0 when the whole text parses, else the row, counted from 1, where reading stopped. Rows
    // before it are kept and later ones dropped: "a\nb\"c\nd\n" gives only "a" and 2. Blank lines
    // make no row, but a quoted empty cell does.
    int broken_row;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, 0},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, 0},
      {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}, 0},
      {"\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}, 0},
      {"a\n\n\nb\n", {{"a"}, {"b"}}, 0},
      {"a,,\n", {{"a", "", ""}}, 0},
      {"\"\"\n", {{""}}, 0},
      {"a\nb\"c\nd\n", {{"a"}}, 2},
      {"a\n\"open\nb\n", {{"a"}}, 2},
      {"\"x\"y\n", {}, 1},
  };
  for (const Case& c : cases) {
    CsvText t = ReadCsv(c.text, ',');
    EXPECT_EQ(CellsOf(t), c.rows) << c.text;
    EXPECT_EQ(t.broken_row, c.broken_row) << c.text;
  }
}

TEST(ReadCsv, RowsAreNumberedAsRecordsNotLines) {
  // The quoted cell spans two lines, so "c" stands on the fourth line yet is record 3.
  CsvText t = ReadCsv("h\n\"a\nb\"\nc\n", ',');
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[2].number, 3);
  EXPECT_EQ(t.rows[2].cells[0], "c");
}

TEST(CsvLine, QuotesEveryCellAndEndsWithCrLf) {
  EXPECT_EQ(CsvLine({"a", "", "x, \"y\"", "é"}), "\"a\",\"\",\"x, \"\"y\"\"\",\"é\"\r\n");
  // A line end inside a cell must survive the round trip without splitting its row.
  std::string text = CsvLine({"one\ntwo", "b"}) + CsvLine({"c"});
  EXPECT_EQ(CellsOf(ReadCsv(text, ',')), (Rows{{"one\ntwo", "b"}, {"c"}}));
}

TEST(FindSeparator, TheMostCommonOutsideQuotesInTheHeaderRow) {
  struct Case {
    std::string text;
    char separator;
  } cases[] = {
      {"name,line1,line2\n", ','},
      {"Firma;Stra\xDF" "e;Ort\r\nA,B;C;D\r\n", ';'},  // commas in later rows do not count
      {"\"Name, Vorname\";Ort\n", ';'},                 // nor inside quotes
      {"name\tline1\tline2\n", '\t'},
      {"name;line1,x\n", ','},  // a tie: comma
      {"line1\n", ','},
      {"", ','},
  };
  for (const Case& c : cases) EXPECT_EQ(FindSeparator(c.text), c.separator) << c.text;
  // Once a separator is chosen, the other candidates are plain text: the comma in "b, c" stays in
  // its cell when tabs separate.
  EXPECT_EQ(CellsOf(ReadCsv("a;\"b;c\";;d\r\n", ';')), (Rows{{"a", "b;c", "", "d"}}));
  EXPECT_EQ(CellsOf(ReadCsv("a\t\tb, c\n", '\t')), (Rows{{"a", "", "b, c"}}));
}

// Bytes that are no text of the character set stand as U+FFFD, each unit
// alone, and the rest is read on.
TEST(DecodeSheet, AsTheMarkSaysElseAsGivenElseUtf8) {
  struct Case {
    std::string bytes, encoding;
    std::string utf8;
    std::size_t bad_bytes;
    std::string charset;
  } cases[] = {
      {"K\xC3\xB6ln", "", "Köln", 0, "UTF-8"},
      {"\xEF\xBB\xBFK\xC3\xB6ln", "", "Köln", 0, "UTF-8"},
      {"\xEF\xBB\xBFK\xC3\xB6ln", "cp1252", "Köln", 0, "UTF-8"},  // the mark wins
      {"K\xF6ln \x80 \x84x\x93", "cp1252", "Köln € „x“", 0, "cp1252"},
      {"K\xF6ln", "latin1", "Köln", 0, "latin1"},
      {std::string("\xFF\xFEK\0\xF6\0l\0n\0", 10), "", "Köln", 0, "UTF-16"},
      {std::string("\xFE\xFF\0K\0\xF6", 6), "cp1252", "Kö", 0, "UTF-16"},
      {"ab\nK\xF6ln M\xFCller", "", "ab\nK\uFFFDln M\uFFFDller", 2, "UTF-8"},
      {"a\xC3", "", "a\uFFFD", 1, "UTF-8"},                          // cut off by the end
      {"a\xED\xA0\x80" "b", "", "a\uFFFD\uFFFD\uFFFD" "b", 3, "UTF-8"},  // a surrogate
      {"ok \x81 ok", "cp1252", "ok \uFFFD ok", 1, "cp1252"},          // no character of cp1252
      {std::string("\xFF\xFEK\0\x00\xDC\xF6\0", 8), "", "K\uFFFDö", 1, "UTF-16"},  // a lone surrogate
  };
  for (const Case& c : cases) {
    SheetText t = DecodeSheet(c.bytes, c.encoding);
    EXPECT_EQ(t.utf8, c.utf8) << c.bytes;
    EXPECT_EQ(t.bad_bytes, c.bad_bytes) << c.bytes;
    EXPECT_EQ(t.charset, c.charset) << c.bytes;
    EXPECT_FALSE(t.unknown_charset);
  }
  EXPECT_TRUE(DecodeSheet("x", "cp9999").unknown_charset);
}

}  // namespace
}  // namespace morv
