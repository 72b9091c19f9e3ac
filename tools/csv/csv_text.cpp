/*
 * Guesses a sheet's separator, reads its text through libcsv and writes rows back. While parsing,
 * libcsv calls EndCell for each cell and EndRow at each row's end; both fill one Reading, whose
 * cells move into a row when it ends. Malformed text keeps the finished rows and marks where
 * reading stopped.
 */
#include "tools/csv/csv_text.h"

#include <csv.h>

#include "common/run_error.h"

namespace morv {
namespace {

struct Reading {
  CsvText text;
  std::vector<std::string> cells;
};

void EndCell(void* data, std::size_t size, void* reading) {
  static_cast<Reading*>(reading)->cells.emplace_back(static_cast<const char*>(data), size);
}

void EndRow(int, void* reading) {
  Reading& r = *static_cast<Reading*>(reading);
  r.text.rows.push_back({static_cast<int>(r.text.rows.size()) + 1, std::move(r.cells)});
  r.cells.clear();
}

}  // namespace

char FindSeparator(std::string_view text) {
  constexpr std::string_view kSeparators = ",;\t";  // a tie goes to the first
  int counts[3] = {};
  bool quoted = false;
  for (char c : text) {
    // A doubled quote inside a quoted cell flips this twice, so the cell stays quoted and its
    // separators stay uncounted.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (std::size_t s = kSeparators.find(c); s != std::string_view::npos) ++counts[s];
  }
  std::size_t most = 0;
  for (std::size_t s = 1; s < kSeparators.size(); ++s)
    if (counts[s] > counts[most]) most = s;
  return kSeparators[most];
}

CsvText ReadCsv(std::string_view text, char separator) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) RunError(kHeapOverflow, "read", "CSV");
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  Reading reading;
  // csv_fini delivers a last row without a line break and fails on an unclosed quote; it is
  // skipped when parsing stopped short.
  bool whole = csv_parse(&parser, text.data(), text.size(), EndCell, EndRow, &reading) == text.size() &&
               csv_fini(&parser, EndCell, EndRow, &reading) == 0;
  int error = csv_error(&parser);
  csv_free(&parser);
  if (error == CSV_ENOMEM || error == CSV_ETOOBIG) RunError(kHeapOverflow, "read", "CSV");
  // After 3 finished rows the broken one is 4.
  if (!whole) reading.text.broken_row = static_cast<int>(reading.text.rows.size()) + 1;
  return std::move(reading.text);
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) line += ',';
    const std::string& cell = cells[c];
    std::size_t at = line.size();
    // The first csv_write only measures: a"b has 3 characters but needs 6, with outer quotes and
    // the inner one doubled.
    line.resize(at + csv_write(nullptr, 0, cell.data(), cell.size()));
    csv_write(line.data() + at, line.size() - at, cell.data(), cell.size());
  }
  return line + "\r\n";
}

}  // namespace morv
