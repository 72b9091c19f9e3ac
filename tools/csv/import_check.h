// morvcsv import, before anything is written: every row of the CSV text
// checked and turned into the label morvek would save, or refused with its
// row, its column and the reason.
#pragma once
#include <string>
#include <vector>

#include "common/list/list_file.h"
#include "tools/csv/csv_text.h"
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
};

struct Refusal {
  int row;
  std::string column;  // empty for the row as a whole
  std::string reason;
};

struct PlannedLabel {
  int record;  // where it goes: its own record when replaced, else after the last label
  LabelRecord label;
};

struct ImportPlan {
  std::vector<PlannedLabel> labels;
  int added = 0, replaced = 0;
  std::vector<Refusal> refusals;  // when there is any, nothing may be written
  std::vector<std::string> left_out;  // the columns left out: "\"email\"", or "column 7"
  bool named_from_lines = false;      // the sheet has no name column
  Transliterations transliterated;
};

// `existing` are the labels of the list (record k is entry k - 1). A name the
// list holds is refused unless `options.replace`. A sheet without a name
// column names each label from its first line that is not empty: upper
// case, cut to 20 characters, and " 2", " 3" ... after a name that an
// earlier row, or without --replace the list, has.
ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, const ImportOptions& options);

// "row 4, column line2: ..." as the import reports it.
std::string RefusalText(const Refusal& r);

}  // namespace morv
