// morvcsv import, before anything is written: every row of the CSV text
// checked and turned into the label morvek would save, or refused with its
// row, its column and the reason.
#pragma once
#include <string>
#include <vector>

#include "common/list/list_file.h"
#include "tools/csv/csv_text.h"

namespace morv {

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
};

// `existing` are the labels of the list (record k is entry k - 1). A name the
// list holds is refused unless `replace`.
ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, bool replace);

// "row 4, column line2: ..." as the import reports it.
std::string RefusalText(const Refusal& r);

}  // namespace morv
