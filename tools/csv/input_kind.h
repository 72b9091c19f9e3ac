// What a file handed to morvcsv import is, told by its content and never by
// its name: CSV text, a spreadsheet of an office program (.ods, .fods,
// .xlsx), or something the import does not read, named for what it is with
// what to do; and the reader each kind is read by.
#pragma once
#include <string>
#include <string_view>

#include "tools/csv/sheet_table.h"

namespace morv {

enum class InputKind { kCsv, kOds, kFlatOds, kXlsx, kNotRead };

struct Sniffed {
  InputKind kind = InputKind::kCsv;
  // kNotRead: "an Excel 97-2003 workbook (.xls)", and what to do instead.
  std::string what, advice;
};

// `encoding_given`: the user said the text's character set, so bytes that
// look like no text (UTF-16 without its mark) are taken as text.
Sniffed SniffInput(std::string_view bytes, bool encoding_given);

// "CSV text", "an .xlsx workbook" ...
std::string_view KindName(InputKind kind);

// What chooses what is read of a file beside CSV.
struct ReadOptions {
  std::string table;  // --table: a sheet's table by name; empty for the first
};

// The table of a file of any kind but CSV and kNotRead.
TableRead ReadTableOf(InputKind kind, std::string_view bytes, const ReadOptions& options);

}  // namespace morv
