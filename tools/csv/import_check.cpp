#include "tools/csv/import_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "common/list/line_layout.h"
#include "common/list/name_table.h"
#include "common/text/cp437.h"
#include "common/text/text.h"
#include "tools/csv/address_block.h"
#include "tools/csv/cell_text.h"
#include "tools/csv/columns.h"

namespace morv {
namespace {

constexpr int kAbsent = -1;

// Where a label's lines come from.
enum class LineSource { kColumns, kTemplate, kBlock };

class Checker {
 public:
  Checker(const std::vector<LabelRecord>& existing, const ImportOptions& options, const SheetCharset& charset)
      : existing_(existing), options_(options), charset_(charset) {
    for (std::size_t k = existing.size(); k-- > 0;) {
      list_names_[TrimSpaces(existing[k].Name())] = k;
      list_keys_[NameKey(existing[k].Name())] = k;
    }
  }

  // The columns of the header row, each problem said; the rows are checked
  // whatever it holds.
  void ReadHeader(const CsvRow& header) {
    row_ = &header;
    header_cells_ = &header.cells;
    places_.fill(kAbsent);
    width_ = header.cells.size();
    CheckEncoding();
    if (options_.lines) {
      source_ = LineSource::kTemplate;
      template_places_ = TemplatePlaces(*options_.lines, header, "--lines");
    } else if (const ContactExport* known = ExportOf(header.cells, options_)) {
      source_ = LineSource::kBlock;
      blocks_.emplace(*known, header.cells);
      plan_.export_name = ExportWhat(*known);
    }
    if (options_.name) name_places_ = TemplatePlaces(*options_.name, header, "--name");
    if (source_ != LineSource::kBlock) PlaceFields(header);
    if (source_ == LineSource::kColumns && places_[LineColumn(1)] == kAbsent)
      Refuse(Problem::kHeader, 1, "",
             "no line1 column: every label needs one (--map line1=COLUMN names the column that holds it, --lines "
             "makes the lines of other columns)");
    plan_.named_from_lines = places_[kNameColumn] == kAbsent && !options_.name;
  }

  void CheckRow(const CsvRow& row) {
    const auto filled = [](const std::string& s) { return !s.empty(); };
    if (std::none_of(row.cells.begin(), row.cells.end(), filled)) return;
    row_ = &row;
    refused_ = false;
    checked_.clear();
    CheckEncoding();
    const std::size_t used = static_cast<std::size_t>(std::find_if(row.cells.rbegin(), row.cells.rend(), filled).base() -
                                                      row.cells.begin());
    if (used > width_)
      Refuse(Problem::kRows, row.number, "",
             std::to_string(used) + " cells, more than the " + std::to_string(width_) + " columns of the header",
             "more cells than the header has columns");
    std::array<std::string, kLineCount + 1> lines;
    if (!ReadLines(lines)) return;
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
    Refuse(Problem::kRows, row, "",
           "not CSV from this row on: a quote inside a cell that does not start with one, text after a closing "
           "quote, or a quote never closed");
  }

  ImportPlan Plan() && { return std::move(plan_); }

 private:
  // The fields of the header's columns, --map's first; the others said
  // unused, unless a template names them or --ignore-unknown leaves them out.
  void PlaceFields(const CsvRow& header) {
    std::vector<bool> mapped(options_.map.size());
    std::vector<std::size_t> unused;
    const auto templated = [&](std::size_t p) {
      const auto in = [&](const std::vector<int>& places) {
        return std::find(places.begin(), places.end(), static_cast<int>(p)) != places.end();
      };
      return in(template_places_) || in(name_places_);
    };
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
      // A column a template names is the template's, as a --map's is the map's.
      if (named || templated(p)) continue;
      const int c = ColumnOf(cell);
      // --lines makes the lines, --name the name: their columns are the sheet's own.
      const bool taken = (options_.lines && c >= LineColumn(1) && c <= LineColumn(kLineCount)) ||
                         (options_.name && c == kNameColumn);
      if (c >= 0 && !taken) Place(c, p, where);
      else if (taken || options_.lines) continue;
      else if (options_.ignore_unknown) plan_.left_out.push_back(Showable(cell) ? "\"" + cell + "\"" : "column " + where);
      else unused.push_back(p);
    }
    SayUnused(header, unused);
    for (std::size_t m = 0; m < options_.map.size(); ++m)
      if (!mapped[m])
        Refuse(Problem::kHeader, 1, "",
               "no column " + Quoted(options_.map[m].column) + "for --map " + ColumnHeader(options_.map[m].field) +
                   "=" + options_.map[m].column);
  }

  // The header's place of each column a template names; those it lacks said
  // once for them all.
  std::vector<int> TemplatePlaces(const AddressTemplate& t, const CsvRow& header, const std::string& option) {
    std::vector<int> places;
    std::vector<std::string> missing;
    for (const std::string& column : t.columns) {
      auto at = std::find_if(header.cells.begin(), header.cells.end(),
                             [&](const std::string& cell) { return SameHeader(cell, column); });
      places.push_back(at == header.cells.end() ? kAbsent : static_cast<int>(at - header.cells.begin()));
      if (at == header.cells.end()) missing.push_back(Showable(column) ? "\"" + column + "\"" : "a column");
    }
    if (!missing.empty()) {
      constexpr std::size_t kShown = 10;
      std::string text = option + " names " + (missing.size() == 1 ? "a column" : "columns") + " the header lacks: ";
      for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
      std::vector<std::string> has;
      for (const std::string& cell : header.cells)
        if (!TrimSpaces(cell).empty() && Showable(cell)) has.push_back("\"" + TrimSpaces(cell) + "\"");
      text += " (it has ";
      for (std::size_t i = 0; i < std::min(has.size(), kShown); ++i) text += (i ? ", " : "") + has[i];
      text += has.size() > kShown ? " and " + std::to_string(has.size() - kShown) + " more)" : ")";
      Refuse(Problem::kHeader, 1, "", text);
      plan_.problems.back().count = static_cast<int>(missing.size());
    }
    return places;
  }

  // Column p of the header holds field c.
  void Place(int c, std::size_t p, const std::string& where) {
    int& place = places_[static_cast<std::size_t>(c)];
    if (place != kAbsent)
      Refuse(Problem::kHeader, 1, where, "a second " + ColumnHeader(c) + " column", "", "", static_cast<int>(p));
    else place = static_cast<int>(p);
  }

  // The header's columns (by position) that are no field, said once for
  // them all.
  void SayUnused(const CsvRow& header, const std::vector<std::size_t>& unused) {
    constexpr std::size_t kNamesShown = 10;
    if (unused.empty()) return;
    const std::string fields(kFieldList);
    if (unused.size() == 1) {
      Refuse(Problem::kHeader, 1, std::to_string(unused[0] + 1),
             Quoted(header.cells[unused[0]]) + "is not a column of a label: " + fields +
                 " (--map FIELD=COLUMN reads it as one, --ignore-unknown leaves it out)",
             "", "", static_cast<int>(unused[0]));
      return;
    }
    std::string text = std::to_string(unused.size()) + " columns are not used: ";
    for (std::size_t i = 0; i < std::min(unused.size(), kNamesShown); ++i) {
      const std::string& cell = header.cells[unused[i]];
      text += (i ? ", " : "") + (Showable(cell) ? "\"" + cell + "\"" : "column " + std::to_string(unused[i] + 1));
    }
    if (unused.size() > kNamesShown) text += " and " + std::to_string(unused.size() - kNamesShown) + " more";
    text += " (the columns of a label: " + fields +
            "; --map FIELD=COLUMN reads one as a field, --lines makes label lines of them, --ignore-unknown leaves "
            "them out)";
    Refuse(Problem::kHeader, 1, "", text);
    plan_.problems.back().count = static_cast<int>(unused.size());
  }

  // Bytes of the row that were no text of the sheet's character set: said
  // once for the row.
  void CheckEncoding() {
    if (!charset_.bad_bytes) return;
    if (std::none_of(row_->cells.begin(), row_->cells.end(),
                     [](const std::string& c) { return c.find(kBadBytesUtf8) != std::string::npos; }))
      return;
    const bool guessed = !charset_.given && charset_.name == "UTF-8";
    const std::string kind = "not " + charset_.name + (guessed ? "" : " text");
    const std::string hint = guessed ? "save the sheet as CSV UTF-8, or give --encoding cp1252" : "";
    Refuse(Problem::kEncoding, row_->number, "", kind + (hint.empty() ? "" : "; " + hint), kind, hint);
  }

  std::string_view CellAt(int place) const {
    return place != kAbsent && static_cast<std::size_t>(place) < row_->cells.size()
               ? std::string_view(row_->cells[static_cast<std::size_t>(place)])
               : std::string_view();
  }
  std::string_view Cell(int c) const { return CellAt(places_[static_cast<std::size_t>(c)]); }

  CellReading Reading() { return {options_.transliterate ? &plan_.transliterated : nullptr, charset_.bad_bytes, false}; }

  struct Text {
    std::string text;
    bool fit;  // every character in code page 437
  };
  // The text of a name or line cell in code page 437, without spaces at its
  // ends, each character it cannot hold said and written as '?'.
  Text CellText(int c) {
    std::vector<CellIssue> issues;
    std::string text = CellToCp437(Cell(c), issues, Reading());
    for (const CellIssue& issue : issues) RefuseCell(c, issue.text, issue.kind, issue.hint);
    return {TrimSpaces(text), issues.empty()};
  }

  // The characters of the cells an address block was made of, each cell's
  // problems said once in the row (the sheet's own header naming it);
  // false when any has one.
  bool CheckSources(std::vector<std::size_t> places) {
    bool fit = true;
    for (std::size_t p : places) {
      if (std::find(checked_.begin(), checked_.end(), p) != checked_.end()) continue;
      checked_.push_back(p);
      std::vector<CellIssue> issues;
      Transliterations uncounted;  // counted as the lines are made
      CellToCp437(CellAt(static_cast<int>(p)), issues,
                  {options_.transliterate ? &uncounted : nullptr, charset_.bad_bytes, true});
      const std::string& header = p < width_ ? Header(p) : std::to_string(p + 1);
      for (const CellIssue& issue : issues)
        Refuse(Problem::kRows, row_->number, header, issue.text, issue.kind, issue.hint, static_cast<int>(p));
      fit = fit && issues.empty();
    }
    return fit;
  }
  // Column p as problems name it: its header, or its number.
  std::string Header(std::size_t p) const {
    const std::string& cell = header_cells_->at(p);
    return Showable(cell) && !TrimSpaces(cell).empty() ? TrimSpaces(cell) : std::to_string(p + 1);
  }

  // The block of the row's --lines or of its contact; nothing when the
  // contact has no postal address.
  std::vector<BlockLine> Block(std::vector<std::size_t>& used) {
    if (source_ == LineSource::kBlock) return blocks_->Of(row_->cells, used);
    std::vector<std::string_view> cells;
    for (int p : template_places_) {
      cells.push_back(CellAt(p));
      if (p != kAbsent && !CellAt(p).empty()) used.push_back(static_cast<std::size_t>(p));
    }
    return FillTemplate(*options_.lines, cells);
  }

  // The label's lines in code page 437; false when the row makes no label.
  bool ReadLines(std::array<std::string, kLineCount + 1>& lines) {
    if (source_ == LineSource::kColumns) {
      for (int i = 1; i <= kLineCount; ++i) lines[i] = CellText(LineColumn(i)).text;
      return true;
    }
    std::vector<std::size_t> used;
    const std::vector<BlockLine> block = Block(used);
    const std::vector<std::string> made = LabelLines(block);
    if (made.empty()) {
      (source_ == LineSource::kBlock ? plan_.without_address : plan_.without_lines).push_back(row_->number);
      return false;
    }
    CheckSources(used);
    if (made.size() > kLineCount) {
      std::string text = std::to_string(made.size()) + " lines, more than the 5 of a label:";
      for (std::size_t i = 0; i < made.size(); ++i) text += (i ? " | " : " ") + made[i];
      const std::string hint = source_ == LineSource::kBlock ? "--lines makes fewer of the contact's columns" : "";
      Refuse(Problem::kRows, row_->number, "",
             (Showable(text) ? text : "more lines than the 5 of a label") + (hint.empty() ? "" : " (" + hint + ")"),
             "more lines than the 5 of a label", hint);
      return true;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
      std::vector<CellIssue> issues;  // said of the cells
      lines[i + 1] = CellToCp437(made[i], issues, Reading());
    }
    return true;
  }

  void Refuse(Problem::Stage stage, int row, std::string column, std::string text, std::string kind = "",
              std::string hint = "", int place = -1) {
    plan_.problems.push_back(
        {stage, row, std::move(column), std::move(text), std::move(kind), std::move(hint), 1, place, false});
    refused_ = true;
  }
  // A problem of column c of the row being checked.
  void RefuseCell(int c, std::string text, std::string kind = "", std::string hint = "") {
    Refuse(Problem::kRows, row_->number, ColumnHeader(c), std::move(text), std::move(kind), std::move(hint),
           places_[static_cast<std::size_t>(c)]);
  }
  // A problem of the label's line i, made by --lines or an address block.
  void RefuseLine(int i, std::string text, std::string kind) {
    Refuse(Problem::kRows, row_->number, "line " + std::to_string(i), std::move(text), std::move(kind), "",
           static_cast<int>(width_) + i);
    plan_.problems.back().line = true;
  }

  // The label of the list a name finds, as morvek finds a typed one: the
  // first stored so, else the first in another letter case.
  const LabelRecord* ListLabel(const std::string& name) const {
    if (auto same = list_names_.find(name); same != list_names_.end()) return &existing_[same->second];
    auto alike = list_keys_.find(NameKey(name));
    return alike == list_keys_.end() ? nullptr : &existing_[alike->second];
  }

  // A name the import makes from a text: upper case, cut to 20 characters,
  // and a number after it where an earlier row, or a label the import does
  // not replace, has that name.
  std::string MadeName(const std::string& text) const {
    const std::string base = UpperCase(text);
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

  // The text --name makes of the row, on one line; empty when its fields are.
  std::string TemplateName() {
    std::vector<std::string_view> cells;
    std::vector<std::size_t> used;
    for (int p : name_places_) {
      cells.push_back(CellAt(p));
      if (p != kAbsent && !CellAt(p).empty()) used.push_back(static_cast<std::size_t>(p));
    }
    if (!CheckSources(used)) return {};
    std::string text;
    for (const std::string& piece : LabelLines(FillTemplate(*options_.name, cells)))
      text += (text.empty() || piece.empty() ? "" : " ") + piece;
    std::vector<CellIssue> issues;  // said of the cells
    return TrimSpaces(CellToCp437(text, issues, Reading()));
  }

  // The record the row's label goes to; 0 when refused. Sets `old` to the
  // label it replaces.
  int CheckName(const std::array<std::string, kLineCount + 1>& lines, const LabelRecord*& old) {
    if (options_.name || plan_.named_from_lines) {
      // A name the import makes: from --name, else from the first line.
      std::string text = options_.name ? TemplateName() : std::string();
      if (refused_) return 0;  // a cell refused: no name to take from it
      if (text.empty()) {
        auto first = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) { return !l.empty(); });
        if (first != lines.end()) text = *first;
      }
      if (text.empty()) {
        // Without a line1 column the header has said why.
        if (source_ != LineSource::kColumns || places_[LineColumn(1)] != kAbsent)
          Refuse(Problem::kRows, row_->number, "", "no line to name the label from: the sheet has no name column");
        refused_ = true;
        return 0;
      }
      name_ = MadeName(text);
    } else {
      Text text = CellText(kNameColumn);
      name_ = UpperCase(text.text);
      if (!text.fit) return 0;
    }
    const auto shown = [&] { return Cp437ToUtf8(name_); };
    if (name_.empty()) {
      RefuseCell(kNameColumn, "no name: every label needs one");
      return 0;
    }
    if (name_.size() > kNameMax) {
      RefuseCell(kNameColumn, shown() + " has " + std::to_string(name_.size()) + " characters, more than the 20 of a name",
                 "more than the 20 characters of a name");
      return 0;
    }
    auto [earlier, first] = rows_by_name_.emplace(NameKey(name_), row_->number);
    if (!first) {
      RefuseCell(kNameColumn, "the name " + shown() + " is on row " + std::to_string(earlier->second) + " too",
                 "a name an earlier row has");
      return 0;
    }
    if (const LabelRecord* same = ListLabel(name_)) {
      if (!options_.replace) {
        RefuseCell(kNameColumn,
                   "the list has a label named " + Cp437ToUtf8(TrimSpaces(same->Name())) + " (--replace replaces it)",
                   "a name a label of the list has", "--replace replaces those labels");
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
      RefuseCell(kPictureColumn, Quoted(Cell(kPictureColumn)) + "is not yes or no", "not yes or no");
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
        RefuseCell(kQrColumn, code.text, "more text than a code of a picture holds");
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
    RefuseCell(c, Quoted(cell) + "is not " + what, "not " + std::string(what));
    return 0;
  }

  // Line i's text held to its mode's width. `mode` is 0 when its cell names
  // none; the line is then held to the field's 56 characters.
  void CheckWidth(int i, const std::string& text, uint8_t mode, int max, bool picture) {
    if (mode == 0) max = kLineMax;
    if (static_cast<int>(text.size()) <= max) return;
    const std::string holder = (mode == kEnlarged || mode == kUnderlined ? "an " : "a ") +
                               (mode ? std::string(kModeNames[mode]) + " " : "") + "line holds" +
                               (picture ? " beside a picture" : "");
    std::string said = std::to_string(text.size()) + " characters, more than the " + std::to_string(max) + " " + holder;
    std::string kind = "more than the " + std::to_string(max) + " characters " + holder;
    if (source_ == LineSource::kColumns) RefuseCell(LineColumn(i), std::move(said), std::move(kind));
    else RefuseLine(i, std::move(said), std::move(kind));
  }

  const std::vector<LabelRecord>& existing_;
  LineSource source_ = LineSource::kColumns;
  std::vector<int> template_places_, name_places_;  // of the columns --lines and --name name
  std::optional<AddressBlocks> blocks_;
  const std::vector<std::string>* header_cells_ = nullptr;
  std::vector<std::size_t> checked_;  // the places of the row's cells already checked
  std::map<std::string, std::size_t> list_names_;  // entry of the first label of each name
  std::map<std::string, std::size_t> list_keys_;   // ... and of each name in any case
  const ImportOptions& options_;
  const SheetCharset& charset_;
  ImportPlan plan_;
  std::array<int, kFieldCount> places_{};
  std::size_t width_ = 0;
  std::map<std::string, int> rows_by_name_;  // by NameKey
  const CsvRow* row_ = nullptr;
  bool refused_ = false;
  std::string name_;
};

}  // namespace

const ContactExport* ExportOf(const std::vector<std::string>& header, const ImportOptions& options) {
  const bool line_columns = std::any_of(header.begin(), header.end(), [](const std::string& c) {
    const int field = ColumnOf(c);
    return field >= LineColumn(1) && field <= LineColumn(kLineCount);
  });
  return options.map.empty() && !line_columns ? RecogniseExport(header) : nullptr;
}

ImportPlan PlanImport(const CsvText& csv, const std::vector<LabelRecord>& existing, const ImportOptions& options,
                      const SheetCharset& charset) {
  Checker checker(existing, options, charset);
  if (csv.rows.empty() && csv.broken_row == 0) {
    ImportPlan plan;
    plan.problems.push_back({Problem::kHeader, 1, "", "no header row: the first row names the columns", "", ""});
    return plan;
  }
  if (!csv.rows.empty()) {
    checker.ReadHeader(csv.rows.front());
    checker.Expect(csv.rows.size() - 1);
    for (std::size_t r = 1; r < csv.rows.size(); ++r) checker.CheckRow(csv.rows[r]);
  }
  if (csv.broken_row) checker.RefuseFrom(csv.broken_row);
  return std::move(checker).Plan();
}

}  // namespace morv
