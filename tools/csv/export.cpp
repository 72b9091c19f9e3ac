/*
 * Writes labels as CSV: WriteLabelsCsv puts out the header, then one line per label from the cells
 * LabelCells fills. Both use the column numbers below kColumnCount, which leaves out qr, the
 * number after them.
 */
#include "tools/csv/export.h"

#include "common/text/cp437.h"
#include "tools/csv/columns.h"
#include "tools/csv/csv_text.h"

namespace morv {

std::vector<std::string> LabelCells(const LabelRecord& label) {
  std::vector<std::string> cells(kColumnCount);
  cells[kNameColumn] = Cp437ToUtf8(TrimSpaces(label.Name()));
  for (int i = 1; i <= kLineCount; ++i) {
    cells[LineColumn(i)] = Cp437ToUtf8(TrimSpaces(label.Line(i)));
    cells[ModeColumn(i)] = ValueName(kModeNames, label.Mode(i));
    cells[AlignColumn(i)] = ValueName(kAlignNames, label.Justification(i));
  }
  // A flag other than 1 is written as "no".
  cells[kPictureColumn] = label.GraphicFlag() == 1 ? kPictureYes : kPictureNo;
  return cells;
}

void WriteLabelsCsv(const std::vector<LabelRecord>& labels, std::ostream& out) {
  std::vector<std::string> header;
  for (int c = 0; c < kColumnCount; ++c) header.push_back(ColumnHeader(c));
  out << CsvLine(header);
  for (const LabelRecord& label : labels) out << CsvLine(LabelCells(label));
}

}  // namespace morv
