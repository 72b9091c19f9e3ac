// What office_sheet_fuzz and vcard_fuzz hold every table a reader gives
// to: the rows the CSV reader makes (row 1 first, rows in order, no empty
// row but the header, no empty cell at a row's end, UTF-8 cells whose lines
// end in "\n" alone), and an import of them the same, label for label and
// problem for problem, as the import of a CSV file of the same cells; or a
// refusal of one line of text that shows no control code.
#pragma once
#include <string>
#include <vector>

#include "common/text/cp437.h"
#include "tools/csv/columns.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/import_check.h"
#include "tools/csv/sheet_encoding.h"
#include "tools/csv/sheet_table.h"

namespace morv {

// A message for the terminal: one line, no control code.
inline bool ShowableLine(const std::string& text) {
  const std::optional<std::vector<CodePoint>> cps = DecodeUtf8(text);
  if (!cps || text.empty()) return false;
  for (const CodePoint& c : *cps)
    if (c.cp < 0x20 || (c.cp >= 0x7F && c.cp < 0xA0)) return false;
  return true;
}

inline bool RowsAsCsvMakesThem(const CsvText& table) {
  int last = 0;
  for (const CsvRow& row : table.rows) {
    if (row.number <= last || (last == 0 && row.number != 1)) return false;
    last = row.number;
    if (row.number > 1 && row.cells.empty()) return false;
    if (!row.cells.empty() && row.cells.back().empty()) return false;
    for (const std::string& cell : row.cells)
      if (cell.find('\r') != std::string::npos || !DecodeUtf8(cell)) return false;
  }
  return table.broken_row == 0;
}

inline bool SameProblem(const Problem& a, const Problem& b) {
  return a.stage == b.stage && a.row == b.row && a.column == b.column && a.text == b.text && a.kind == b.kind &&
         a.hint == b.hint && a.count == b.count && a.place == b.place && a.line == b.line;
}

inline bool SamePlan(const ImportPlan& a, const ImportPlan& b) {
  if (a.labels.size() != b.labels.size() || a.problems.size() != b.problems.size() || a.added != b.added ||
      a.replaced != b.replaced || a.left_out != b.left_out || a.named_from_lines != b.named_from_lines ||
      a.export_name != b.export_name || a.without_address != b.without_address || a.without_lines != b.without_lines)
    return false;
  for (std::size_t i = 0; i < a.labels.size(); ++i)
    if (a.labels[i].record != b.labels[i].record || a.labels[i].label.bytes != b.labels[i].label.bytes) return false;
  for (std::size_t i = 0; i < a.problems.size(); ++i)
    if (!SameProblem(a.problems[i], b.problems[i])) return false;
  return true;
}

// The cells written as a CSV file, decoded and read back as the import
// reads one, each row given the number the table gave it.
inline bool ImportsAsItsCsv(const CsvText& table, const ImportOptions& options) {
  std::string csv;
  for (const CsvRow& row : table.rows) csv += row.cells.empty() ? "\"\"\r\n" : CsvLine(row.cells);
  const SheetText text = DecodeSheet(csv, "");
  if (text.bad_byte != std::string::npos) return false;
  CsvText read = ReadCsv(text.utf8, ',');
  if (read.rows.size() != table.rows.size() || read.broken_row) return false;
  for (std::size_t r = 0; r < read.rows.size(); ++r) {
    read.rows[r].number = table.rows[r].number;
    // An empty row is written as one empty cell.
    if (table.rows[r].cells.empty() ? read.rows[r].cells != std::vector<std::string>{""}
                                    : read.rows[r].cells != table.rows[r].cells)
      return false;
  }
  // A CSV has no row without a cell: the table's empty header is compared
  // as the one empty cell its CSV holds.
  CsvText as_written = table;
  for (CsvRow& row : as_written.rows)
    if (row.cells.empty()) row.cells.emplace_back();
  return SamePlan(PlanImport(as_written, {}, options), PlanImport(read, {}, options));
}

// The import's options for a table: its first header cell read as line1,
// so that the rows are checked as labels; the other columns left out.
inline ImportOptions OptionsFor(const CsvText& table) {
  ImportOptions options;
  options.ignore_unknown = true;
  if (!table.rows.empty() && !table.rows.front().cells.empty())
    options.map.push_back({LineColumn(1), table.rows.front().cells.front()});
  return options;
}

// Every read holds to it: a table as above, or a refusal with no rows. A
// table of more cells than an address list has (a repeat that filled
// columns and rows) is held to the rows' form only: its import, twice over,
// would cost the fuzzer what the reader was kept from spending.
inline bool SoundRead(const TableRead& read) {
  constexpr std::size_t kAddressListCells = 20000;
  if (!read.refusal.empty()) return read.table.rows.empty() && read.row >= 0 && ShowableLine(read.refusal);
  std::size_t cells = 0;
  for (const CsvRow& row : read.table.rows) cells += row.cells.size();
  return RowsAsCsvMakesThem(read.table) &&
         (cells > kAddressListCells || ImportsAsItsCsv(read.table, OptionsFor(read.table)));
}

// The rows a table of these cells gives: empty cells at a row's end and
// empty rows left out, row 1 there when any row is.
inline CsvText Normalised(std::vector<CsvRow> rows) {
  CsvText table;
  for (CsvRow& row : rows) {
    while (!row.cells.empty() && row.cells.back().empty()) row.cells.pop_back();
    if (!row.cells.empty()) table.rows.push_back(std::move(row));
  }
  if (!table.rows.empty() && table.rows.front().number != 1) table.rows.insert(table.rows.begin(), CsvRow{1, {}});
  return table;
}

inline bool SameRows(const CsvText& a, const CsvText& b) {
  if (a.rows.size() != b.rows.size()) return false;
  for (std::size_t r = 0; r < a.rows.size(); ++r)
    if (a.rows[r].number != b.rows[r].number || a.rows[r].cells != b.rows[r].cells) return false;
  return true;
}

// Bytes of the input taken one at a time, zeros once it is used up.
class Draw {
 public:
  Draw(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int Below(int n) { return Next() % n; }
  bool Done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  std::size_t size_, at_ = 0;
};

}  // namespace morv
