// The CSV text itself: quoting, line ends and where a broken text stops.
#include "tools/csv/csv_text.h"

#include <gtest/gtest.h>

namespace morv {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows CellsOf(const CsvText& t) {
  Rows rows;
  for (const CsvRow& r : t.rows) rows.push_back(r.cells);
  return rows;
}

TEST(ReadCsv, Table) {
  struct Case {
    std::string text;
    Rows rows;
    int broken_row;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, 0},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, 0},
      {"\xEF\xBB\xBFname\n", {{"name"}}, 0},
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
    CsvText t = ReadCsv(c.text);
    EXPECT_EQ(CellsOf(t), c.rows) << c.text;
    EXPECT_EQ(t.broken_row, c.broken_row) << c.text;
  }
}

TEST(ReadCsv, RowsAreNumberedAsRecordsNotLines) {
  CsvText t = ReadCsv("h\n\"a\nb\"\nc\n");
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[2].number, 3);
  EXPECT_EQ(t.rows[2].cells[0], "c");
}

TEST(CsvLine, QuotesEveryCellAndEndsWithCrLf) {
  EXPECT_EQ(CsvLine({"a", "", "x, \"y\"", "é"}), "\"a\",\"\",\"x, \"\"y\"\"\",\"é\"\r\n");
  std::string text = CsvLine({"one\ntwo", "b"}) + CsvLine({"c"});
  EXPECT_EQ(CellsOf(ReadCsv(text)), (Rows{{"one\ntwo", "b"}, {"c"}}));
}

}  // namespace
}  // namespace morv
