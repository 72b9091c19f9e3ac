#include "tools/csv/sheet_table.h"

#include "common/bounded_input.h"

namespace morv {
namespace {

// What a cell costs besides its text: the string that holds it.
constexpr std::size_t kCellCost = sizeof(std::string);

// Line ends as one "\n", whatever the file held (CR LF, CR).
std::string Lines(std::string_view text) {
  if (text.find('\r') == std::string_view::npos) return std::string(text);
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') lines += text[i];
    else if (i + 1 == text.size() || text[i + 1] != '\n') lines += '\n';
  }
  return lines;
}

}  // namespace

std::string TableRefusalText(const std::string& file, const TableRead& read) {
  return file + ": " + (read.row > 0 ? "row " + std::to_string(read.row) + ": " : "") + read.refusal;
}

bool SheetTable::Room(std::size_t size) const { return held_ + size <= kLargestInput; }

bool SheetTable::Charge(std::size_t size) {
  if (failed()) return false;
  if (!Room(size)) {
    Fail("its cells hold more than 64 MB, more than any address list");
    return false;
  }
  held_ += size;
  return true;
}

void SheetTable::Fail(std::string why) {
  if (!failed()) {
    read_.refusal = std::move(why);
    read_.row = started_ ? static_cast<int>(std::min(next_row_, kMostRows + 1)) : 0;
  }
}

void SheetTable::StartRow(int64_t number) {
  started_ = true;
  if (failed() || number == 0) return;
  if (number < next_row_) Fail("damaged: row " + std::to_string(number) + " comes after row " +
                               std::to_string(next_row_ - 1));
  else next_row_ = std::min(number, kMostRows + 1);  // past the last, nothing may follow
}

void SheetTable::Cells(std::string_view text, int64_t repeat) {
  if (failed() || repeat < 1) return;
  if (text.empty()) {
    // Counted only as far as it matters: past the last column nothing can follow.
    empty_pending_ = std::min(empty_pending_ + repeat, kMostColumns + 1);
    column_ = std::min(column_ + repeat, kMostColumns + 1);
    return;
  }
  if (column_ + repeat > kMostColumns) {
    Fail("a cell past column " + std::to_string(kMostColumns) + ", the last an office program has");
    return;
  }
  std::string lines = Lines(text);
  if (!Charge(static_cast<std::size_t>(empty_pending_) * kCellCost +
              static_cast<std::size_t>(repeat) * (kCellCost + lines.size())))
    return;
  cells_.resize(cells_.size() + static_cast<std::size_t>(empty_pending_));
  if (repeat == 1) cells_.push_back(std::move(lines));
  else cells_.insert(cells_.end(), static_cast<std::size_t>(repeat), lines);
  empty_pending_ = 0;
  column_ += repeat;
}

void SheetTable::CellAt(int64_t column, std::string_view text) {
  if (failed()) return;
  if (column <= column_) {
    Fail("damaged: a cell of column " + std::to_string(column) + " after column " + std::to_string(column_));
    return;
  }
  Cells({}, column - 1 - column_);
  Cells(text);
}

void SheetTable::EndRow(int64_t repeat) {
  if (failed() || repeat < 1) return;
  if (!cells_.empty()) {
    if (next_row_ + repeat - 1 > kMostRows) {
      Fail("a row past row " + std::to_string(kMostRows) + ", the last an office program has");
      return;
    }
    std::size_t row_size = 0;
    for (const std::string& c : cells_) row_size += c.size();
    if (!Charge(static_cast<std::size_t>(repeat - 1) * (row_size + cells_.size() * kCellCost) + sizeof(CsvRow)))
      return;
    for (int64_t r = 1; r < repeat; ++r)
      read_.table.rows.push_back({static_cast<int>(next_row_ + r - 1), cells_});
    const std::size_t width = cells_.size();
    read_.table.rows.push_back({static_cast<int>(next_row_ + repeat - 1), std::move(cells_)});
    cells_.clear();
    cells_.reserve(width);  // the next row is most likely as wide
  }
  next_row_ = std::min(next_row_ + repeat, kMostRows + 1);
  column_ = empty_pending_ = 0;
}

TableRead SheetTable::Finish() && {
  if (!cells_.empty()) EndRow();  // a row the file never ended
  if (failed()) {
    read_.table.rows.clear();
    return std::move(read_);
  }
  // The header is row 1, as in a CSV of the same sheet: a sheet whose first
  // row is empty has an empty header.
  std::vector<CsvRow>& rows = read_.table.rows;
  if (!rows.empty() && rows.front().number != 1) rows.insert(rows.begin(), CsvRow{1, {}});
  return std::move(read_);
}

}  // namespace morv
