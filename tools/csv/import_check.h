// morvcsv import, before anything is written: every row of the CSV text
// checked and turned into the label morvek would save, or each of its
// problems found with its row and column.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "tools/csv/address_block.h"
#include "tools/csv/address_template.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/import_problems.h"
#include "tools/csv/transliterate.h"
#include "tools/qr/code_picture.h"

namespace morv {

// --map FIELD=COLUMN: the column headed COLUMN (letter case and surrounding
// spaces aside) holds the field, one of the columns of columns.h.
struct ColumnMap {
  int field;
  std::string column;
};

struct ImportOptions {
  bool replace = false;  // a row whose name the list holds replaces that label
  std::vector<ColumnMap> map;
  bool ignore_unknown = false;  // columns that are no field are left out
  bool transliterate = false;   // characters code page 437 lacks as their nearest ASCII
  MatrixCode code = MatrixCode::kQr;  // what the qr column makes
  std::optional<AddressTemplate> lines;  // --lines: the label's lines made of the sheet's columns
  std::optional<AddressTemplate> name;   // --name: its name so made
};

// What the sheet's text was read as.
struct SheetCharset {
  std::string name = "UTF-8";
  bool given = false;      // by --encoding
  bool bad_bytes = false;  // some bytes were no text of it, each now U+FFFD
};

struct PlannedLabel {
  int record;  // where it goes: its own record when replaced, else after the last label
  LabelRecord label;
};

struct ImportPlan {
  std::vector<PlannedLabel> labels;
  int added = 0, replaced = 0;
  std::vector<Problem> problems;  // when there is any, nothing may be written
  std::vector<std::string> left_out;  // the columns left out: "\"email\"", or "column 7"
  bool named_from_lines = false;      // the sheet has no name column
  Transliterations transliterated;
  std::string_view export_name;       // the contact export read as address blocks ("vCards"), if any
  std::vector<int> without_address;   // its contacts left out for want of a postal address
  std::vector<int> without_lines;     // rows left out: --lines makes no line of them
};

// `existing` are the labels of the list (record k is entry k - 1). A name the
// list holds, in any letter case, is refused unless `options.replace`. A
// sheet without a name column names each label from --name, else from its
// first line that is not empty: upper case, cut to 20 characters, and " 2",
// " 3" ... after a name that an earlier row, or without --replace the list,
// has. The lines come from the line columns, from --lines, or from the
// address block of a contact export that has no line column (without
// --map). Every row is checked whatever the header holds, and every problem
// of a cell said.
// The contact export whose address blocks a sheet's rows are read as: one
// whose header has no line column, without --map (--lines makes the lines
// then). nullptr for none.
const ContactExport* ExportOf(const std::vector<std::string>& header, const ImportOptions& options);

ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, const ImportOptions& options,
                      const SheetCharset& charset = {});

}  // namespace morv
