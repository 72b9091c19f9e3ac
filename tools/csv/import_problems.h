// What morvcsv import found wrong in a sheet, and the report of it: each kind
// of problem said once, with its count and its first rows, then the total.
#pragma once
#include <string>
#include <vector>

namespace morv {

struct Problem {
  enum Stage { kEncoding, kHeader, kRows };
  Stage stage;
  int row;             // as the sheet counts them: the header is row 1
  std::string column;  // the cell's column; empty for the row as a whole
  std::string text;    // what is said of it when it is the only one of its kind
  std::string kind;    // the same for every cell it is found in; empty: the text
  std::string hint;    // what to do, said once with the kind; may be empty
  int count = 1;       // the problems it stands for (the columns of one header)
  int place = -1;      // the column's place in the row, from 0; -1 for the row
  bool line = false;   // `column` is a line of the label ("line 2"), not of the sheet
};

// The lines of the report: a kind found once as "row 4, column line1: TEXT",
// a kind found more often as "KIND: 12 cells, in rows 3 (line2), 4 (line2,
// line3) ... and 7 more rows (HINT)"; encoding first, then the header, then
// the rows, each kind where its first cell stands; the total last, where
// there are several.
std::vector<std::string> ProblemReport(const std::vector<Problem>& problems);

}  // namespace morv
