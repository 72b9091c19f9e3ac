// The cells of a spreadsheet's table, as its reader meets them, made into
// the rows the import checks (CsvText): row numbers as the office program
// shows them, empty rows and the empty cells at a row's end left out (row 1,
// the header, is always there), a cell's lines joined by "\n". Repeated
// rows and cells (an .ods says "the next 1000 cells are empty") cost
// nothing until something follows them, and all the cells together are held
// to the most an address list could need.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/csv/csv_text.h"

namespace morv {

// What a sheet's reader gives: the table, or why the file cannot be read
// and the row it had reached (0 before the first).
struct TableRead {
  CsvText table;
  std::string refusal;  // empty when read
  int row = 0;
};

// "FILE: row 7: why", or "FILE: why" without a row.
std::string TableRefusalText(const std::string& file, const TableRead& read);

class SheetTable {
 public:
  static constexpr int64_t kMostColumns = 16384;
  static constexpr int64_t kMostRows = int64_t{1} << 24;

  // The next row starts; `number` is where a sheet says it is (0: after the
  // last).
  void StartRow(int64_t number = 0);
  // The row's next `repeat` cells hold `text`.
  void Cells(std::string_view text, int64_t repeat = 1);
  // The cell at column `column` (from 1), after those given before.
  void CellAt(int64_t column, std::string_view text);
  // The row ends, and `repeat` rows like it follow from here.
  void EndRow(int64_t repeat = 1);

  // Whether a cell of `size` more bytes would still fit: the readers ask
  // while a cell's text grows.
  bool Room(std::size_t size) const;
  // The first failure is kept, in the row being read (none before the
  // first); the rest of the sheet is left unread.
  void Fail(std::string why);
  bool failed() const { return !read_.refusal.empty(); }
  int row() const { return static_cast<int>(next_row_); }

  TableRead Finish() &&;

 private:
  bool Charge(std::size_t size);

  TableRead read_;
  std::vector<std::string> cells_;
  int64_t next_row_ = 1;
  int64_t column_ = 0;          // the cells of the row so far, empty ones too
  int64_t empty_pending_ = 0;   // empty cells not yet made: nothing may follow
  std::size_t held_ = 0;
  bool started_ = false;  // a row has started: a failure is in it
};

}  // namespace morv
