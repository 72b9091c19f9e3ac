// CSV text (RFC 4180) through libcsv: a whole text read into rows of cells,
// its cells separated as the sheet's program saved them, and a row of cells
// written, each cell quoted, the row ended by CR LF.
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

// What separates the cells of the header row (the first row): the most
// common of comma, semicolon and tab outside quotes, a comma when none is.
char FindSeparator(std::string_view text);

// Empty lines are no rows.
CsvText ReadCsv(std::string_view text, char separator);

// Cells separated by commas.
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace morv
