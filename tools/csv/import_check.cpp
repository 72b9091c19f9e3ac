#include "tools/csv/import_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "common/line_layout.h"
#include "common/list/name_table.h"
#include "common/text/cp437.h"
#include "common/toolkit/text.h"
#include "tools/csv/columns.h"

namespace morv {
namespace {

constexpr int kAbsent = -1;

// Why a code point cannot be in a label: `code`, its code in code page 437,
// is -1 or below 32. Codes 0 to 31 are refused too: morvek's fields never
// take them, and the printer would take them as control codes.
std::string Unfit(const CodePoint& c, int code) {
  if (c.cp == '\n' || c.cp == '\r') return "a line break: a label line is one line of text";
  if (c.cp < 0x20 || c.cp == 0x7F) return "control character " + UnicodeHex(c.cp) + " is not in code page 437";
  std::string reason = code < 0 ? "\"" + std::string(c.utf8) + "\" (" + UnicodeHex(c.cp) + ") is not in code page 437"
                                : "\"" + std::string(c.utf8) + "\" is code " + std::to_string(code) +
                                      " of code page 437, a printer control code, which morvek does not take in a label";
  if (std::optional<std::string_view> ascii = AsciiLikeness(c.cp))
    reason += " (--transliterate writes it as \"" + std::string(*ascii) + "\")";
  return reason;
}

// The cell as code page 437 text; false with the reason when it cannot be.
// With `transliterated`, a character that has an ASCII likeness becomes it
// and is counted there.
bool CellToCp437(std::string_view cell, std::string& text, std::string& reason,
                 Transliterations* transliterated = nullptr) {
  // Printable ASCII is itself in code page 437.
  if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    text.assign(cell);
    return true;
  }
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(cell);
  if (!cps) {
    reason = "not UTF-8 text";
    return false;
  }
  text.clear();
  for (const CodePoint& c : *cps) {
    int code = UnicodeToCp437(c.cp);
    if (code >= 0x20) {
      text += static_cast<char>(code);
      continue;
    }
    std::optional<std::string_view> ascii = transliterated ? AsciiLikeness(c.cp) : std::nullopt;
    if (!ascii) {
      reason = Unfit(c, code);
      return false;
    }
    text += *ascii;
    transliterated->Count(c.cp, c.utf8, *ascii);
  }
  return true;
}

// Whether a cell's text may be shown in a message: bytes of a terminal
// control sequence never reach the terminal.
bool Showable(std::string_view cell) {
  std::string text, reason;
  return CellToCp437(cell, text, reason);
}

// A cell's text quoted for a message, or "this" when it is not showable.
std::string Quoted(std::string_view cell) { return Showable(cell) ? "\"" + std::string(cell) + "\" " : "this "; }

bool SameHeader(std::string_view a, std::string_view b) { return LowerCase(TrimSpaces(a)) == LowerCase(TrimSpaces(b)); }

class Checker {
 public:
  Checker(const std::vector<LabelRecord>& existing, const ImportOptions& options)
      : existing_(existing), options_(options) {
    for (std::size_t k = existing.size(); k-- > 0;) {
      list_names_[TrimSpaces(existing[k].Name())] = k;
      list_keys_[NameKey(existing[k].Name())] = k;
    }
  }

  bool ReadHeader(const CsvRow& header) {
    places_.fill(kAbsent);
    width_ = header.cells.size();
    std::vector<bool> mapped(options_.map.size());
    for (std::size_t p = 0; p < width_; ++p) {
      const std::string& cell = header.cells[p];
      if (TrimSpaces(cell).empty()) continue;
      std::string where = std::to_string(p + 1);
      bool named = false;
      for (std::size_t m = 0; m < options_.map.size(); ++m)
        if (SameHeader(options_.map[m].column, cell)) {
          Place(options_.map[m].field, p, where);
          mapped[m] = named = true;
        }
      if (named) continue;
      if (int c = ColumnOf(cell); c >= 0)
        Place(c, p, where);
      else if (options_.ignore_unknown)
        plan_.left_out.push_back(Showable(cell) ? "\"" + cell + "\"" : "column " + where);
      else
        Refuse(1, where,
               Quoted(cell) + "is not a column of a label: " + std::string(kFieldList) +
                   " (--map FIELD=COLUMN reads it as one, --ignore-unknown leaves it out)");
    }
    for (std::size_t m = 0; m < options_.map.size(); ++m)
      if (!mapped[m])
        Refuse(1, "",
               "no column " + Quoted(options_.map[m].column) + "for --map " +
                   ColumnHeader(options_.map[m].field) + "=" + options_.map[m].column);
    if (places_[LineColumn(1)] == kAbsent)
      Refuse(1, "", "no line1 column: every label needs one (--map line1=COLUMN names the column that holds it)");
    plan_.named_from_lines = places_[kNameColumn] == kAbsent;
    return plan_.refusals.empty();
  }

  void CheckRow(const CsvRow& row) {
    const auto filled = [](const std::string& s) { return !s.empty(); };
    if (std::none_of(row.cells.begin(), row.cells.end(), filled)) return;
    const std::size_t used = static_cast<std::size_t>(std::find_if(row.cells.rbegin(), row.cells.rend(), filled).base() -
                                                      row.cells.begin());
    if (used > width_) {
      Refuse(row.number, "",
             std::to_string(used) + " cells, more than the " + std::to_string(width_) + " columns of the header");
      return;
    }
    row_ = &row;
    refused_ = false;
    std::array<std::string, kLineCount + 1> lines;
    for (int i = 1; i <= kLineCount; ++i) lines[i] = CellText(LineColumn(i)).value_or("");
    const LabelRecord* old = nullptr;
    int record = CheckName(lines, old);
    PictureImage picture{};
    uint8_t flag = CheckPicture(old, picture);
    LabelRecord label = BlankRecord();
    const ModeTable& max_len = flag == 1 ? kMaxLenOn : kMaxLenOff;
    for (int i = 1; i <= kLineCount; ++i) {
      uint8_t mode = CheckValue(ModeColumn(i), ModeNamed, "a mode: normal, condensed, underlined or enlarged");
      uint8_t justification = CheckValue(AlignColumn(i), AlignmentNamed, "an alignment: left, centre or right");
      CheckWidth(i, lines[i], mode, max_len[mode], flag == 1);
      if (refused_) continue;
      label.SetMode(i, mode);
      label.SetJustification(i, justification);
      // Stored as morvek saves a line: aligned within its mode's width, padded to the field.
      label.SetLine(i, PadRight(AlignLine(lines[i], justification, max_len[mode]), kLineMax, ' '));
    }
    if (refused_) return;
    label.SetName(PadRight(name_, kNameMax, ' '));
    label.SetGraphicFlag(flag);
    if (flag == 1) std::copy_n(picture.begin(), kPictureSize, label.Picture());
    plan_.labels.push_back({record, label});
  }

  // Room for the labels of `rows` rows, made once.
  void Expect(std::size_t rows) { plan_.labels.reserve(rows); }

  void RefuseFrom(int row) {
    Refuse(row, "",
           "not CSV from this row on: a quote inside a cell that does not start with one, text after a closing "
           "quote, or a quote never closed");
  }

  ImportPlan Plan() && { return std::move(plan_); }

 private:
  // Column p of the header holds field c.
  void Place(int c, std::size_t p, const std::string& where) {
    int& place = places_[static_cast<std::size_t>(c)];
    if (place != kAbsent) Refuse(1, where, "a second " + ColumnHeader(c) + " column");
    else place = static_cast<int>(p);
  }

  std::string_view Cell(int c) const {
    int p = places_[static_cast<std::size_t>(c)];
    return p != kAbsent && static_cast<std::size_t>(p) < row_->cells.size() ? row_->cells[static_cast<std::size_t>(p)]
                                                                            : std::string_view();
  }

  // The text of a name or line cell in code page 437, without spaces at its
  // ends; nothing when refused.
  std::optional<std::string> CellText(int c) {
    std::string text, reason;
    if (!CellToCp437(Cell(c), text, reason, options_.transliterate ? &plan_.transliterated : nullptr)) {
      RefuseCell(c, reason);
      return std::nullopt;
    }
    // Trimmed in place.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
  }

  void Refuse(int row, std::string column, std::string reason) {
    plan_.refusals.push_back({row, std::move(column), std::move(reason)});
    refused_ = true;
  }
  // A refusal of column c of the row being checked.
  void RefuseCell(int c, std::string reason) { Refuse(row_->number, ColumnHeader(c), std::move(reason)); }

  // The label of the list a name finds, as morvek finds a typed one: the
  // first stored so, else the first in another letter case.
  const LabelRecord* ListLabel(const std::string& name) const {
    if (auto same = list_names_.find(name); same != list_names_.end()) return &existing_[same->second];
    auto alike = list_keys_.find(NameKey(name));
    return alike == list_keys_.end() ? nullptr : &existing_[alike->second];
  }

  // A sheet without a name column: the first line that is not empty, and a
  // number after it where an earlier row, or a label the import does not
  // replace, has that name. Empty when there is no line.
  std::string NameFromLines(const std::array<std::string, kLineCount + 1>& lines) const {
    auto first = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) { return !l.empty(); });
    if (first == lines.end()) return {};
    const std::string base = UpperCase(*first);
    const auto taken = [&](const std::string& name) {
      return rows_by_name_.count(NameKey(name)) || (!options_.replace && ListLabel(name));
    };
    std::string name = TrimSpaces(base.substr(0, kNameMax));
    for (int n = 2; taken(name); ++n) {
      const std::string number = " " + std::to_string(n);
      name = TrimSpaces(base.substr(0, kNameMax - number.size())) + number;
    }
    return name;
  }

  // The record the row's label goes to; 0 when refused. Sets `old` to the
  // label it replaces.
  int CheckName(const std::array<std::string, kLineCount + 1>& lines, const LabelRecord*& old) {
    if (plan_.named_from_lines) {
      if (refused_) return 0;  // a line refused: no name to take from the lines
      name_ = NameFromLines(lines);
      if (name_.empty()) {
        Refuse(row_->number, "", "no line to name the label from: the sheet has no name column");
        return 0;
      }
    } else {
      std::optional<std::string> text = CellText(kNameColumn);
      if (!text) return 0;
      name_ = UpperCase(*text);
    }
    const auto shown = [&] { return Cp437ToUtf8(name_); };
    if (name_.empty()) {
      RefuseCell(kNameColumn, "no name: every label needs one");
      return 0;
    }
    if (name_.size() > kNameMax) {
      RefuseCell(kNameColumn,
                 shown() + " has " + std::to_string(name_.size()) + " characters, more than the 20 of a name");
      return 0;
    }
    auto [earlier, first] = rows_by_name_.emplace(NameKey(name_), row_->number);
    if (!first) {
      RefuseCell(kNameColumn, "the name " + shown() + " is on row " + std::to_string(earlier->second) + " too");
      return 0;
    }
    if (const LabelRecord* same = ListLabel(name_)) {
      if (!options_.replace) {
        RefuseCell(kNameColumn,
                   "the list has a label named " + Cp437ToUtf8(TrimSpaces(same->Name())) + " (--replace replaces it)");
        return 0;
      }
      old = same;
      ++plan_.replaced;
      return static_cast<int>(same - existing_.data()) + 1;
    }
    int record = static_cast<int>(existing_.size()) + ++plan_.added;
    if (record > kMaxLabels) {
      RefuseCell(kNameColumn, "the list would hold more than 1000 labels");
      return 0;
    }
    return record;
  }

  // GraphicFlag of the row's label: 2; or 1 with a code of its qr cell in
  // `picture`, or when it keeps the picture of the label it replaces.
  uint8_t CheckPicture(const LabelRecord* old, PictureImage& picture) {
    std::string value = LowerCase(TrimSpaces(Cell(kPictureColumn)));
    if (!value.empty() && value != kPictureNo && value != kPictureYes) {
      RefuseCell(kPictureColumn, Quoted(Cell(kPictureColumn)) + "is not yes or no");
      return 2;
    }
    if (std::string code_text = TrimSpaces(Cell(kQrColumn)); !code_text.empty()) {
      if (value == kPictureYes) {
        RefuseCell(kQrColumn,
                   "a label has one picture: the picture column says yes, keep the old one, and the qr column "
                   "gives a code");
        return 2;
      }
      CodePicture code = MakeCodePicture(code_text, options_.code);
      if (!code.ok) {
        RefuseCell(kQrColumn, code.text);
        return 2;
      }
      picture = code.picture;
      return 1;
    }
    if (value != kPictureYes) return 2;
    if (old && old->GraphicFlag() == 1) {
      std::copy_n(old->Picture(), kPictureSize, picture.begin());
      return 1;
    }
    RefuseCell(kPictureColumn,
               "a picture cannot come from CSV: yes only keeps the picture of a label that --replace replaces; "
               "attach one in morvek with Alt-G, or give a qr column");
    return 2;
  }

  // The value a cell names; an empty cell is the first (normal, left).
  uint8_t CheckValue(int c, uint8_t (*named)(std::string_view), const char* what) {
    std::string_view cell = Cell(c);
    if (TrimSpaces(cell).empty()) return 1;
    if (uint8_t v = named(TrimSpaces(cell))) return v;
    RefuseCell(c, Quoted(cell) + "is not " + what);
    return 0;
  }

  // Line i's text held to its mode's width. `mode` is 0 when its cell names
  // none; the line is then held to the field's 56 characters.
  void CheckWidth(int i, const std::string& text, uint8_t mode, int max, bool picture) {
    if (mode == 0) max = kLineMax;
    if (static_cast<int>(text.size()) > max)
      RefuseCell(LineColumn(i), std::to_string(text.size()) + " characters, more than the " + std::to_string(max) +
                                    (mode == kEnlarged || mode == kUnderlined ? " an " : " a ") +
                                    (mode ? std::string(kModeNames[mode]) + " " : "") + "line holds" +
                                    (picture ? " beside a picture" : ""));
  }

  const std::vector<LabelRecord>& existing_;
  std::map<std::string, std::size_t> list_names_;  // entry of the first label of each name
  std::map<std::string, std::size_t> list_keys_;   // ... and of each name in any case
  const ImportOptions& options_;
  ImportPlan plan_;
  std::array<int, kFieldCount> places_{};
  std::size_t width_ = 0;
  std::map<std::string, int> rows_by_name_;  // by NameKey
  const CsvRow* row_ = nullptr;
  bool refused_ = false;
  std::string name_;
};

}  // namespace

ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, const ImportOptions& options) {
  Checker checker(existing, options);
  if (csv.rows.empty() && csv.broken_row == 0) {
    ImportPlan plan;
    plan.refusals.push_back({1, "", "no header row: the first row names the columns"});
    return plan;
  }
  if (!csv.rows.empty() && checker.ReadHeader(csv.rows.front())) {
    checker.Expect(csv.rows.size() - 1);
    for (std::size_t r = 1; r < csv.rows.size(); ++r) checker.CheckRow(csv.rows[r]);
  }
  if (csv.broken_row) checker.RefuseFrom(csv.broken_row);
  return std::move(checker).Plan();
}

std::string RefusalText(const Refusal& r) {
  return "row " + std::to_string(r.row) + (r.column.empty() ? "" : ", column " + r.column) + ": " + r.reason;
}

}  // namespace morv
