// What a file handed to morvcsv import is, told by its content and never by
// its name: CSV text, a spreadsheet of an office program (.ods, .fods,
// .xlsx), vCards, or something the import does not read, named for what it
// is with what to do; and the reader each kind is read by.
#pragma once
#include <string>
#include <string_view>

#include "tools/csv/sheet_table.h"
#include "tools/csv/vcard.h"

namespace morv {

enum class InputKind { kCsv, kOds, kFlatOds, kXlsx, kVcard, kNotRead };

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
  AddressChoice address = AddressChoice::kPreferred;  // --address: a vCard's address
};

// The table of a file of any kind but CSV and kNotRead; `encoding` is
// --encoding's character set, for vCards.
TableRead ReadTableOf(InputKind kind, std::string_view bytes, const ReadOptions& options, const std::string& encoding);

}  // namespace morv
