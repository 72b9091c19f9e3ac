#include "tools/csv/import_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "common/line_layout.h"
#include "common/text/cp437.h"
#include "common/toolkit/text.h"
#include "tools/csv/columns.h"

namespace morv {
namespace {

constexpr int kAbsent = -1;

// Why a code point cannot be in a label, or empty when it can. Codes 0 to 31
// are refused too: morvek's fields never take them, and the printer would
// take them as control codes.
std::string Unfit(const CodePoint& c, int code) {
  if (c.cp == '\n' || c.cp == '\r') return "a line break: a label line is one line of text";
  if (c.cp < 0x20 || c.cp == 0x7F) return "control character " + UnicodeHex(c.cp) + " is not in code page 437";
  if (code < 0) return "\"" + std::string(c.utf8) + "\" (" + UnicodeHex(c.cp) + ") is not in code page 437";
  if (code < 0x20)
    return "\"" + std::string(c.utf8) + "\" is code " + std::to_string(code) +
           " of code page 437, a printer control code, which morvek does not take in a label";
  return {};
}

// The cell as code page 437 text; false with the reason when it cannot be.
bool CellToCp437(std::string_view cell, std::string& text, std::string& reason) {
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(cell);
  if (!cps) {
    reason = "not UTF-8 text";
    return false;
  }
  text.clear();
  for (const CodePoint& c : *cps) {
    int code = UnicodeToCp437(c.cp);
    reason = Unfit(c, code);
    if (!reason.empty()) return false;
    text += static_cast<char>(code);
  }
  return true;
}

// A cell's text quoted for a message, or "this" when it is no fit text to
// show (bytes of a terminal control sequence never reach the terminal).
std::string Quoted(std::string_view cell) {
  std::string text, reason;
  return CellToCp437(cell, text, reason) ? "\"" + std::string(cell) + "\" " : "this ";
}

class Checker {
 public:
  Checker(const std::vector<LabelRecord>& existing, bool replace) : existing_(existing), replace_(replace) {}

  bool ReadHeader(const CsvRow& header) {
    places_.fill(kAbsent);
    width_ = header.cells.size();
    for (std::size_t p = 0; p < width_; ++p) {
      const std::string& cell = header.cells[p];
      std::string where = std::to_string(p + 1);
      int c = ColumnOf(TrimSpaces(cell));
      if (c < 0)
        Refuse(1, where,
               Quoted(cell) +
                   "is not a column of a label: name, line1 to line5, mode1 to mode5, align1 to "
                   "align5, picture");
      else if (places_[static_cast<std::size_t>(c)] != kAbsent)
        Refuse(1, where, "a second " + ColumnHeader(c) + " column");
      else
        places_[static_cast<std::size_t>(c)] = static_cast<int>(p);
    }
    for (int c : {kNameColumn, LineColumn(1)})
      if (places_[static_cast<std::size_t>(c)] == kAbsent)
        Refuse(1, "", "no " + ColumnHeader(c) + " column: name and line1 are needed");
    return plan_.refusals.empty();
  }

  void CheckRow(const CsvRow& row) {
    if (std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& s) { return s.empty(); })) return;
    if (row.cells.size() > width_) {
      Refuse(row.number, "",
             std::to_string(row.cells.size()) + " cells, more than the " + std::to_string(width_) +
                 " columns of the header");
      return;
    }
    row_ = &row;
    refused_ = false;
    const LabelRecord* old = nullptr;
    int record = CheckName(old);
    uint8_t flag = CheckPicture(old);
    LabelRecord label = BlankRecord();
    const ModeTable& max_len = flag == 1 ? kMaxLenOn : kMaxLenOff;
    for (int i = 1; i <= kLineCount; ++i) {
      uint8_t mode = CheckValue(ModeColumn(i), kModeNames, "a mode: normal, condensed, underlined or enlarged");
      uint8_t justification = CheckValue(AlignColumn(i), kAlignNames, "an alignment: left, centre or right");
      std::string line = CheckLine(i, mode, max_len[mode], flag == 1);
      if (refused_) continue;
      label.SetMode(i, mode);
      label.SetJustification(i, justification);
      // Stored as morvek saves a line: aligned within its mode's width, padded to the field.
      label.SetLine(i, PadRight(AlignLine(line, justification, max_len[mode]), kLineMax, ' '));
    }
    if (refused_) return;
    label.SetName(PadRight(name_, kNameMax, ' '));
    label.SetGraphicFlag(flag);
    if (flag == 1) std::copy_n(old->Picture(), kPictureSize, label.Picture());
    plan_.labels.push_back({record, label});
  }

  void RefuseFrom(int row) {
    Refuse(row, "",
           "not CSV from this row on: a quote inside a cell that does not start with one, text after a closing "
           "quote, or a quote never closed");
  }

  ImportPlan Plan() && { return std::move(plan_); }

 private:
  std::string_view Cell(int c) const {
    int p = places_[static_cast<std::size_t>(c)];
    return p != kAbsent && static_cast<std::size_t>(p) < row_->cells.size() ? row_->cells[static_cast<std::size_t>(p)]
                                                                            : std::string_view();
  }

  void Refuse(int row, std::string column, std::string reason) {
    plan_.refusals.push_back({row, std::move(column), std::move(reason)});
    refused_ = true;
  }
  // A refusal of column c of the row being checked.
  void RefuseCell(int c, std::string reason) { Refuse(row_->number, ColumnHeader(c), std::move(reason)); }

  // The record the row's label goes to; 0 when refused. Sets `old` to the
  // label it replaces.
  int CheckName(const LabelRecord*& old) {
    std::string text, reason;
    if (!CellToCp437(Cell(kNameColumn), text, reason)) {
      RefuseCell(kNameColumn, reason);
      return 0;
    }
    name_ = UpperCase(TrimSpaces(text));
    std::string shown = Cp437ToUtf8(name_);
    if (name_.empty()) {
      RefuseCell(kNameColumn, "no name: every label needs one");
      return 0;
    }
    if (name_.size() > kNameMax) {
      RefuseCell(kNameColumn,
                 shown + " has " + std::to_string(name_.size()) + " characters, more than the 20 of a name");
      return 0;
    }
    auto [earlier, first] = rows_by_name_.emplace(name_, row_->number);
    if (!first) {
      RefuseCell(kNameColumn, "the name " + shown + " is on row " + std::to_string(earlier->second) + " too");
      return 0;
    }
    auto same = std::find_if(existing_.begin(), existing_.end(),
                             [&](const LabelRecord& r) { return TrimSpaces(r.Name()) == name_; });
    if (same != existing_.end()) {
      if (!replace_) {
        RefuseCell(kNameColumn, "the list has a label named " + shown + " (--replace replaces it)");
        return 0;
      }
      old = &*same;
      ++plan_.replaced;
      return static_cast<int>(same - existing_.begin()) + 1;
    }
    int record = static_cast<int>(existing_.size()) + ++plan_.added;
    if (record > kMaxLabels) {
      RefuseCell(kNameColumn, "the list would hold more than 1000 labels");
      return 0;
    }
    return record;
  }

  // GraphicFlag of the row's label: 2, or 1 when it keeps the picture of the
  // label it replaces.
  uint8_t CheckPicture(const LabelRecord* old) {
    std::string value = LowerCase(TrimSpaces(Cell(kPictureColumn)));
    if (value.empty() || value == kPictureNo) return 2;
    if (value != kPictureYes) {
      RefuseCell(kPictureColumn, Quoted(Cell(kPictureColumn)) + "is not yes or no");
      return 2;
    }
    if (old && old->GraphicFlag() == 1) return 1;
    RefuseCell(kPictureColumn,
               "a picture cannot come from CSV: yes only keeps the picture of a label that --replace replaces; "
               "attach one in morvek with Alt-G");
    return 2;
  }

  // The value a cell names; an empty cell is the first (normal, left).
  template <std::size_t N>
  uint8_t CheckValue(int c, const std::array<std::string_view, N>& names, const char* what) {
    std::string_view cell = Cell(c);
    if (TrimSpaces(cell).empty()) return 1;
    if (uint8_t v = ValueNamed(names, TrimSpaces(cell))) return v;
    RefuseCell(c, Quoted(cell) + "is not " + what);
    return 0;
  }

  // Line i's text without spaces at its ends. `mode` is 0 when its cell
  // names none; the line is then held to the field's 56 characters.
  std::string CheckLine(int i, uint8_t mode, int max, bool picture) {
    std::string text, reason;
    if (!CellToCp437(Cell(LineColumn(i)), text, reason)) {
      RefuseCell(LineColumn(i), reason);
      return {};
    }
    text = TrimSpaces(text);
    if (mode == 0) max = kLineMax;
    if (static_cast<int>(text.size()) > max)
      RefuseCell(LineColumn(i), std::to_string(text.size()) + " characters, more than the " + std::to_string(max) +
                                    (mode == kEnlarged || mode == kUnderlined ? " an " : " a ") +
                                    (mode ? std::string(kModeNames[mode]) + " " : "") + "line holds" +
                                    (picture ? " beside a picture" : ""));
    return text;
  }

  const std::vector<LabelRecord>& existing_;
  bool replace_;
  ImportPlan plan_;
  std::array<int, kColumnCount> places_{};
  std::size_t width_ = 0;
  std::map<std::string, int> rows_by_name_;
  const CsvRow* row_ = nullptr;
  bool refused_ = false;
  std::string name_;
};

}  // namespace

ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, bool replace) {
  Checker checker(existing, replace);
  if (csv.rows.empty() && csv.broken_row == 0) {
    ImportPlan plan;
    plan.refusals.push_back({1, "", "no header row: the first row names the columns"});
    return plan;
  }
  if (!csv.rows.empty() && checker.ReadHeader(csv.rows.front()))
    for (std::size_t r = 1; r < csv.rows.size(); ++r) checker.CheckRow(csv.rows[r]);
  if (csv.broken_row) checker.RefuseFrom(csv.broken_row);
  return std::move(checker).Plan();
}

std::string RefusalText(const Refusal& r) {
  return "row " + std::to_string(r.row) + (r.column.empty() ? "" : ", column " + r.column) + ": " + r.reason;
}

}  // namespace morv
