// CSV text (RFC 4180) through libcsv: a whole text read into rows of cells,
// and a row of cells written, each cell quoted, the row ended by CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct CsvRow {
  int number;  // the row as a spreadsheet counts it: the header row is 1
  std::vector<std::string> cells;
};

struct CsvText {
  std::vector<CsvRow> rows;
  // The row at which the text stops being CSV (a stray or missing quote);
  // 0 when it is CSV to the end. The rows before it are kept.
  int broken_row = 0;
};

// A leading UTF-8 byte-order mark is skipped; empty lines are no rows.
CsvText ReadCsv(std::string_view text);
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace morv
