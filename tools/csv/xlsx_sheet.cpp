// An Excel workbook's sheet (.xlsx, as Excel and LibreOffice save it): the
// workbook names its sheets, its relationships say which member holds each,
// the shared strings hold the text of text cells and the styles the number
// format of each cell. A number shows in its cell's format, a formula as the
// result stored with it. Names are matched without their namespace, so that
// the strict form of the format reads too.
#include <charconv>
#include <map>

#include "tools/csv/number_format.h"
#include "tools/csv/office_sheet.h"

namespace morv {
namespace {

// A relationship's target, from the folder of the member that names it:
// "worksheets/../sharedStrings.xml" from "xl/" is "xl/sharedStrings.xml".
std::string Resolve(std::string_view folder, std::string_view target) {
  const std::string whole = target.starts_with('/') ? std::string(target) : std::string(folder) + std::string(target);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= whole.size();) {
    std::size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string_view part = std::string_view(whole).substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string path;
  for (std::string_view part : parts) path += (path.empty() ? "" : "/") + std::string(part);
  return path;
}

std::string Folder(std::string_view member) {
  const std::size_t slash = member.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(member.substr(0, slash + 1));
}

// "_rels/workbook.xml.rels" beside "workbook.xml".
std::string RelationsOf(std::string_view member) {
  return Folder(member) + "_rels/" + std::string(member.substr(Folder(member).size())) + ".rels";
}

int64_t Number(std::string_view text, int64_t fallback) {
  int64_t n;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : fallback;
}

// "_x000D_" is how the format writes a character XML cannot hold.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned code = 0;
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
        std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr == text.data() + i + 6) {
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else {
        // Below U+10000: two or three bytes of UTF-8; surrogates stay as they were written.
        if (code >= 0xD800 && code <= 0xDFFF) {
          out += text.substr(i, 7);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | code >> 6);
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | code >> 12);
          out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
      }
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Reads one member with a handler of its own: on each element start and end,
// and the text inside the elements it asks for.
class PartReader : public XmlHandler {
 public:
  PartReader() : stream_(*this, XmlNames::kLocal) {}
  XmlStream& stream() { return stream_; }

 protected:
  XmlStream stream_;
};

// _rels/.rels and the workbook's relationships: Id -> target, and the
// target of the first relationship of each type.
class Relations : public PartReader {
 public:
  explicit Relations(std::string folder) : folder_(std::move(folder)) {}
  std::map<std::string, std::string, std::less<>> by_id;
  std::map<std::string, std::string, std::less<>> by_type;  // the type's last word: "styles"

  void Start(const XmlName& name, const XmlAttributes& a) override {
    if (!name.Is("Relationship") || by_id.size() >= 10000) return;
    const std::string target = Resolve(folder_, a.Get("Target"));
    by_id.emplace(a.Get("Id"), target);
    const std::string_view type = a.Get("Type");
    by_type.emplace(type.substr(type.rfind('/') + 1), target);
  }
  void End(const XmlName&) override {}

 private:
  std::string folder_;
};

struct SheetEntry {
  std::string name, id;
  bool hidden;
};

class Workbook : public PartReader {
 public:
  std::vector<SheetEntry> sheets;
  bool date1904 = false;

  void Start(const XmlName& name, const XmlAttributes& a) override {
    if (name.Is("sheet") && sheets.size() < 10000)
      sheets.push_back({std::string(a.Get("name")), std::string(a.Get("id")), a.Get("state", "visible") != "visible"});
    else if (name.Is("workbookPr"))
      date1904 = a.Get("date1904") == "1" || a.Get("date1904") == "true";
  }
  void End(const XmlName&) override {}
};

// styles.xml: the number format code of each cell style.
class Styles : public PartReader {
 public:
  std::vector<std::string> formats;  // by the cell's s

  void Start(const XmlName& name, const XmlAttributes& a) override {
    if (name.Is("numFmt") && codes_.size() < 10000) {
      codes_[Number(a.Get("numFmtId"), -1)] = std::string(a.Get("formatCode"));
    } else if (name.Is("cellXfs")) {
      in_cell_formats_ = true;
    } else if (name.Is("xf") && in_cell_formats_ && formats.size() < 100000) {
      const int64_t id = Number(a.Get("numFmtId"), 0);
      const auto own = codes_.find(id);
      formats.push_back(own != codes_.end() ? own->second
                                            : std::string(BuiltInFormat(static_cast<int>(std::min<int64_t>(id, 1000)))));
    }
  }
  void End(const XmlName& name) override {
    if (name.Is("cellXfs")) in_cell_formats_ = false;
  }

 private:
  std::map<int64_t, std::string> codes_;
  bool in_cell_formats_ = false;
};

// The text of a shared string or an inline string: its t elements, those of
// its runs, not those of its phonetic guide (rPh).
class RunText {
 public:
  void Start(const XmlName& name) {
    if (skipped_ || name.Is("rPh")) ++skipped_;
    else if (name.Is("t")) in_text_ = true;
  }
  void End(const XmlName& name) {
    if (skipped_) --skipped_;
    else if (name.Is("t")) in_text_ = false;
  }
  bool Reading() const { return in_text_ && !skipped_; }

 private:
  int skipped_ = 0;
  bool in_text_ = false;
};

// sharedStrings.xml, in one pool: no string object for each.
class SharedStrings : public PartReader {
 public:
  explicit SharedStrings(SheetTable& table) : table_(table) {}
  std::string pool;
  std::vector<std::size_t> ends;  // string i is pool[ends[i-1], ends[i])

  std::string_view At(std::size_t i) const {
    return std::string_view(pool).substr(i ? ends[i - 1] : 0, ends[i] - (i ? ends[i - 1] : 0));
  }

  void Start(const XmlName& name, const XmlAttributes&) override {
    if (name.Is("si")) in_string_ = true;
    else if (in_string_) run_.Start(name);
  }
  void End(const XmlName& name) override {
    if (name.Is("si") && in_string_) {
      in_string_ = false;
      const std::size_t start = ends.empty() ? 0 : ends.back();
      if (pool.find("_x", start) != std::string::npos) {
        const std::string text = Unescaped(std::string_view(pool).substr(start));
        pool.resize(start);
        pool += text;
      }
      ends.push_back(pool.size());
    } else if (in_string_) {
      run_.End(name);
    }
  }
  void Text(std::string_view text) override {
    if (!in_string_ || !run_.Reading()) return;
    if (!table_.Room(pool.size() + ends.size() * sizeof(std::size_t) + text.size())) {
      table_.Fail("its text holds more than 64 MB, more than any address list");
      stream_.Stop("");
      return;
    }
    pool += text;
  }

 private:
  SheetTable& table_;
  bool in_string_ = false;
  RunText run_;
};

// "BC12" -> column 55; 0 when it is no cell reference.
int64_t ColumnOf(std::string_view reference) {
  int64_t column = 0;
  for (char c : reference) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    if (column > SheetTable::kMostColumns) return SheetTable::kMostColumns + 1;
  }
  return column;
}

class Worksheet : public PartReader {
 public:
  Worksheet(SheetTable& table, const SharedStrings& strings, const Styles& styles, bool date1904)
      : table_(table), strings_(strings), styles_(styles), date1904_(date1904) {}

  void Start(const XmlName& name, const XmlAttributes& a) override {
    if (in_cell_) {
      if (name.Is("v")) in_value_ = true;
      else if (name.Is("is")) in_inline_ = true;
      else if (in_inline_) run_.Start(name);
      return;
    }
    if (name.Is("row")) {
      table_.StartRow(Number(a.Get("r"), 0));
      column_ = 0;
    } else if (name.Is("c")) {
      in_cell_ = true;
      type_ = a.Get("t", "n");
      style_ = Number(a.Get("s"), 0);
      const std::string_view reference = a.Get("r");
      column_ = reference.empty() ? column_ + 1 : ColumnOf(reference);
      value_.clear();
    }
  }

  void End(const XmlName& name) override {
    if (in_cell_ && name.Is("c")) {
      in_cell_ = in_value_ = in_inline_ = false;
      if (column_ < 1) table_.Fail("damaged: a cell without a column");
      else if (type_ == "s") SharedCell();
      else table_.CellAt(column_, Shown());
    } else if (in_cell_) {
      if (name.Is("v")) in_value_ = false;
      else if (name.Is("is")) in_inline_ = false;
      else if (in_inline_) run_.End(name);
    } else if (name.Is("row")) {
      table_.EndRow();
    } else if (name.Is("sheetData")) {
      stream_.Stop("");  // what follows the cells is no part of them
    }
    if (table_.failed()) stream_.Stop("");
  }

  void Text(std::string_view text) override {
    if (!in_value_ && !(in_inline_ && run_.Reading())) return;
    if (!table_.Room(value_.size() + text.size())) {
      table_.Fail("a cell holds more than 64 MB, more than any address list");
      stream_.Stop("");
      return;
    }
    value_ += text;
  }

 private:
  // A text cell: the shared text it names, taken from the pool as it is.
  void SharedCell() {
    const int64_t i = Number(value_, -1);
    if (i < 0 || static_cast<std::size_t>(i) >= strings_.ends.size())
      table_.Fail("damaged: a cell names shared text " + Printable(value_) + ", of " +
                  std::to_string(strings_.ends.size()));
    else table_.CellAt(column_, strings_.At(static_cast<std::size_t>(i)));
  }

  // Any other cell as its format shows it.
  std::string Shown() {
    if (type_ == "str" || type_ == "inlineStr") return Unescaped(value_);
    if (type_ == "b") return value_ == "1" ? "TRUE" : value_.empty() ? "" : "FALSE";
    if (type_ != "n" || value_.empty()) return value_;  // errors (#N/A), dates as text
    double number;
    const auto [end, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
    if (ec != std::errc() || end != value_.data() + value_.size()) return value_;
    const std::vector<std::string>& formats = styles_.formats;
    return FormatNumber(number, style_ >= 0 && static_cast<std::size_t>(style_) < formats.size()
                                    ? formats[static_cast<std::size_t>(style_)]
                                    : std::string(), date1904_);
  }

  SheetTable& table_;
  const SharedStrings& strings_;
  const Styles& styles_;
  bool date1904_;
  bool in_cell_ = false, in_value_ = false, in_inline_ = false;
  RunText run_;
  std::string type_, value_;
  int64_t style_ = 0, column_ = 0;
};

// One part read through its reader; false, with the table failed, when it
// cannot be. `needed`: a part the workbook cannot do without.
bool ReadPart(const ZipArchive& zip, const std::string& member, PartReader& part, SheetTable& table, bool needed) {
  if (member.empty() || (!needed && !zip.Has(member))) return true;
  std::string why;
  if (ReadXmlMember(zip, member, part.stream(), why)) return !table.failed();
  if (!table.failed()) table.Fail(why);
  return false;
}

}  // namespace

TableRead ReadXlsx(const ZipArchive& zip, const std::string& wanted) {
  SheetTable table;
  Relations package("");
  if (!ReadPart(zip, "_rels/.rels", package, table, false)) return std::move(table).Finish();
  const auto main = package.by_type.find("officeDocument");
  const std::string workbook_member = main != package.by_type.end() ? main->second : "xl/workbook.xml";
  Workbook workbook;
  Relations relations(Folder(workbook_member));
  if (!ReadPart(zip, workbook_member, workbook, table, true) ||
      !ReadPart(zip, RelationsOf(workbook_member), relations, table, true))
    return std::move(table).Finish();

  const SheetEntry* chosen = nullptr;
  std::vector<std::string> names;
  for (const SheetEntry& s : workbook.sheets) {
    names.push_back(s.name);
    if (!chosen && (wanted.empty() ? !s.hidden : SameTableName(s.name, wanted))) chosen = &s;
  }
  const auto member = chosen ? relations.by_id.find(chosen->id) : relations.by_id.end();
  if (!chosen || member == relations.by_id.end()) {
    TableRead none;
    none.refusal = chosen ? "damaged: no part holds the sheet \"" + Printable(chosen->name) + "\""
                          : NoSuchTable(wanted, names);
    return none;
  }
  const auto of_type = [&](const char* type) {
    const auto t = relations.by_type.find(type);
    return t == relations.by_type.end() ? std::string() : t->second;
  };
  Styles styles;
  SharedStrings strings(table);
  if (!ReadPart(zip, of_type("styles"), styles, table, false) ||
      !ReadPart(zip, of_type("sharedStrings"), strings, table, false))
    return std::move(table).Finish();
  Worksheet sheet(table, strings, styles, workbook.date1904);
  ReadPart(zip, member->second, sheet, table, true);
  return std::move(table).Finish();
}

}  // namespace morv
