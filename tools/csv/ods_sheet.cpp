// An OpenDocument spreadsheet's table: content.xml of an .ods, or the whole
// flat XML of a .fods. A cell shows the text its paragraphs hold, which the
// office program wrote as it showed the cell (a number in its format, a
// formula's result); notes and shapes in a cell are no part of it.
#include <charconv>
#include <set>

#include "tools/csv/number_format.h"
#include "tools/csv/office_sheet.h"

namespace morv {
namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kDrawing = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";

// A repeat count: 1 when absent or not a number; at most what any sheet
// has, so that a count of billions costs nothing.
int64_t Repeat(std::string_view text) {
  int64_t n = 1;
  if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc() || n < 1) return 1;
  return std::min(n, SheetTable::kMostRows + 1);
}

const XmlAttribute* Attribute(const XmlAttributes& attributes, std::string_view space, std::string_view local) {
  for (const XmlAttribute& a : attributes)
    if (a.name.Is(space, local)) return &a;
  return nullptr;
}
std::string_view Value(const XmlAttributes& attributes, std::string_view space, std::string_view local) {
  const XmlAttribute* a = Attribute(attributes, space, local);
  return a ? a->value : std::string_view();
}

// A cell without paragraphs shows its value as it is stored.
std::string StoredValue(const XmlAttributes& a) {
  const std::string_view type = Value(a, kOffice, "value-type");
  if (type == "float" || type == "percentage" || type == "currency") {
    const std::string_view v = Value(a, kOffice, "value");
    double number;
    if (std::from_chars(v.data(), v.data() + v.size(), number).ec == std::errc()) return GeneralNumber(number);
    return std::string(v);
  }
  if (type == "date") return std::string(Value(a, kOffice, "date-value"));
  if (type == "time") return std::string(Value(a, kOffice, "time-value"));
  if (type == "boolean") return Value(a, kOffice, "boolean-value") == "true" ? "TRUE" : "FALSE";
  return std::string(Value(a, kOffice, "string-value"));
}

class OdsReader : public XmlHandler {
 public:
  explicit OdsReader(const std::string& wanted) : wanted_(wanted), stream_(*this) {}

  XmlStream& stream() { return stream_; }
  bool found() const { return found_; }
  bool finished() const { return finished_; }
  const std::vector<std::string>& names() const { return names_; }
  SheetTable& table() { return table_; }

  void Start(const XmlName& name, const XmlAttributes& a) override {
    if (skipped_ > 0) {
      ++skipped_;
      return;
    }
    if (!in_table_) {
      if (name.Is(kStyle, "style")) style_ = Value(a, kStyle, "name");
      else if (name.Is(kStyle, "table-properties") && Value(a, kTable, "display") == "false") hidden_.insert(style_);
      else if (name.Is(kTable, "table")) StartTable(a);
      return;
    }
    if (in_cell_) {
      // Notes, shapes and tables inside a cell are not what it shows.
      if (name.Is(kOffice, "annotation") || name.space == kDrawing || name.Is(kTable, "table")) {
        skipped_ = 1;
        return;
      }
      ++cell_depth_;
      if (paragraph_level_ == 0 && (name.Is(kText, "p") || name.Is(kText, "h"))) {
        if (paragraphs_++ > 0) Add("\n");
        paragraph_level_ = cell_depth_;
        after_space_ = true;
      } else if (paragraph_level_ == 0) {
      } else if (name.Is(kText, "s")) {
        Add(std::string(static_cast<std::size_t>(std::min(Repeat(Value(a, kText, "c")), kMostSpaces)), ' '));
        after_space_ = true;
      } else if (name.Is(kText, "tab")) {
        Add("\t");
        after_space_ = true;
      } else if (name.Is(kText, "line-break")) {
        Add("\n");
        after_space_ = true;
      }
      return;
    }
    if (name.Is(kTable, "table-row")) {
      row_repeat_ = Repeat(Value(a, kTable, "number-rows-repeated"));
      table_.StartRow();
    } else if (name.Is(kTable, "table-cell") || name.Is(kTable, "covered-table-cell")) {
      in_cell_ = true;
      cell_repeat_ = std::min(Repeat(Value(a, kTable, "number-columns-repeated")), SheetTable::kMostColumns + 1);
      text_.clear();
      paragraphs_ = cell_depth_ = paragraph_level_ = 0;
      stored_ = StoredValue(a);
    } else if (name.Is(kTable, "table")) {
      skipped_ = 1;  // a table inside the table, outside any cell: not the sheet's rows
    }
  }

  void End(const XmlName& name) override {
    if (skipped_ > 0) {
      --skipped_;
      return;
    }
    if (!in_table_) return;
    if (in_cell_) {
      if (cell_depth_ > 0) {
        if (cell_depth_-- == paragraph_level_) paragraph_level_ = 0;
        return;
      }
      in_cell_ = false;
      table_.Cells(paragraphs_ ? std::string_view(text_) : std::string_view(stored_), cell_repeat_);
    } else if (name.Is(kTable, "table-row")) {
      table_.EndRow(row_repeat_);
    } else if (name.Is(kTable, "table")) {
      in_table_ = false;
      finished_ = true;
      stream_.Stop("");  // the tables after it are never inflated
    }
    if (table_.failed()) stream_.Stop("");
  }

  // A paragraph's own white space is one space where it stands between
  // words, none at the start or after other white space: spaces that show
  // are written as text:s.
  void Text(std::string_view text) override {
    if (!in_cell_ || paragraph_level_ == 0 || skipped_ > 0) return;
    std::string words;
    for (char c : text) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (space && after_space_) continue;
      words += space ? ' ' : c;
      after_space_ = space;
    }
    Add(words);
  }

 private:
  static constexpr int64_t kMostSpaces = 65536;

  void StartTable(const XmlAttributes& a) {
    const std::string name(Value(a, kTable, "name"));
    if (names_.size() < 100) names_.push_back(name);
    const bool hidden = hidden_.count(std::string(Value(a, kTable, "style-name"))) > 0;
    if (wanted_.empty() ? hidden : !SameTableName(name, wanted_)) {
      skipped_ = 1;
      return;
    }
    in_table_ = found_ = true;
  }

  void Add(std::string_view text) {
    if (!table_.Room(text_.size() + text.size())) {
      table_.Fail("a cell holds more than 64 MB, more than any address list");
      stream_.Stop("");
      return;
    }
    text_ += text;
  }

  const std::string& wanted_;
  XmlStream stream_;
  SheetTable table_;
  std::set<std::string> hidden_;  // the styles of hidden tables
  std::string style_;             // the style being read
  std::vector<std::string> names_;
  bool in_table_ = false, found_ = false, finished_ = false, in_cell_ = false;
  int skipped_ = 0;  // inside an element left out, and how deep
  int64_t row_repeat_ = 1, cell_repeat_ = 1;
  std::string text_, stored_;
  int paragraphs_ = 0;
  bool after_space_ = false;  // the paragraph so far ends in white space, or is empty
  int cell_depth_ = 0;       // elements open inside the cell
  int paragraph_level_ = 0;  // the depth of the paragraph being read; 0 outside one
};

TableRead Finish(OdsReader& reader, bool read, const std::string& why, const std::string& wanted) {
  SheetTable& table = reader.table();
  if (!table.failed() && !read) table.Fail(why);
  if (!table.failed() && !reader.found()) {
    TableRead none;
    none.refusal = NoSuchTable(wanted, reader.names());
    return none;
  }
  return std::move(table).Finish();
}

}  // namespace

TableRead ReadOds(const ZipArchive& zip, const std::string& table) {
  OdsReader reader(table);
  std::string why;
  const bool read = ReadXmlMember(zip, "content.xml", reader.stream(), why);
  return Finish(reader, read, why, table);
}

TableRead ReadFlatOds(std::string_view xml, const std::string& table) {
  OdsReader reader(table);
  bool read = reader.stream().Feed(xml, true);
  const std::string why = "damaged: not XML (" + reader.stream().Error() + ")";
  return Finish(reader, read || reader.stream().Error().empty(), why, table);
}

}  // namespace morv
