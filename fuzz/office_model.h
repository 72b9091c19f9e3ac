// office_sheet_fuzz's model of a workbook: two tables of cells drawn from the
// input (text with spaces, tabs, line breaks and XML's own characters;
// whole numbers in General and in 00000; quarters in 0.00; truth values;
// empty cells, gaps, repeats), written out here as an .ods and as an .xlsx
// the way LibreOffice writes them, with what each cell shows worked out
// apart from the readers. make_seeds writes its seeds with it.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/table_check.h"
#include "tests/tools/zip_fixture.h"

namespace morv::model {

struct Cell {
  // DrawTable casts a byte modulo 6 to this, so a kind added or removed means changing that 6, and
  // the order decides what an existing input draws.
  enum Kind { kEmpty, kText, kWhole, kPadded, kQuarters, kTruth } kind = kEmpty;
  std::string text;  // kText
  long long number = 0;  // kWhole, kPadded; kQuarters in quarters; kTruth 0 or 1
  int repeat = 1;        // the .ods says it once
  bool referenced = true;  // the .xlsx names its column
};

// The gap comes once, before the first copy: gap 2 and repeat 2 at the top of a table fill rows 3
// and 4.
struct Row {
  int gap = 0;  // empty rows before it
  int repeat = 1;
  // When false the .xlsx leaves out the row number, unless there is a gap, which could not be told
  // without it.
  bool referenced = true;
  std::vector<Cell> cells;
};

struct Table {
  std::string name;
  // DrawTable leaves this false; the harness sets it on the first table after drawing.
  bool hidden = false;
  std::vector<Row> rows;
};

// The characters that the writers below treat specially, among plain ones. The last two bytes are
// one character in UTF-8.
constexpr std::string_view kLetters = "ab Z\t\n<&\"'_x0D;,\xC3\xBC";

inline std::string DrawText(Draw& d) {
  std::string text;
  for (int n = d.Below(6); n > 0; --n) {
    // The bound is one short of the size because the final byte means nothing alone; drawing \xC3
    // adds both bytes, which keeps the text valid UTF-8.
    const int i = d.Below(static_cast<int>(kLetters.size()) - 1);
    text += kLetters[static_cast<std::size_t>(i)] == '\xC3' ? std::string("\xC3\xBC")
                                                            : std::string(1, kLetters[static_cast<std::size_t>(i)]);
  }
  return text;
}

inline Table DrawTable(Draw& d, std::string name) {
  Table t{std::move(name), false, {}};
  // Done is tested before each row only, so a row once begun gets all its cells, and input that
  // has run out gives a table with no rows.
  for (int r = 1 + d.Below(5); r > 0 && !d.Done(); --r) {
    Row row;
    // One byte holds three choices: bit 1 a gap, bit 2 a second copy, bit 4 no row number. The
    // gap's size is drawn only when its bit is set, so that bit also shifts what later draws see.
    const uint8_t shape = d.Next();
    row.gap = shape & 1 ? d.Below(3) : 0;
    row.repeat = shape & 2 ? 2 : 1;
    row.referenced = !(shape & 4);
    for (int c = d.Below(5); c > 0; --c) {
      Cell cell;
      // The kind is the byte modulo 6 and the top two bits are flags: 0xC1 is 193, which leaves 1,
      // so a text cell, written twice, without a reference.
      const uint8_t k = d.Next();
      cell.kind = static_cast<Cell::Kind>(k % 6);
      cell.repeat = k & 0x40 ? 2 : 1;
      cell.referenced = !(k & 0x80);
      if (cell.kind == Cell::kText) cell.text = DrawText(d);
      // Drawn for every kind, even those that ignore it. Bytes of 0 to 255 give -32768 to 32767.
      cell.number = static_cast<long long>(d.Next()) * 256 + d.Next() - 32768;
      // Made non-negative so that a sign never takes one of the five places: -7 becomes 7 and
      // shows as 00007.
      if (cell.kind == Cell::kPadded) cell.number = cell.number < 0 ? -cell.number : cell.number;
      // The low bit is 0 or 1 for negative numbers too.
      if (cell.kind == Cell::kTruth) cell.number &= 1;
      row.cells.push_back(cell);
    }
    t.rows.push_back(row);
  }
  return t;
}

// What a reader should show for the cell, worked out from the model alone. Quarters need no more
// than two decimals, so %.2f loses nothing: 5 is 1.25 and -3 is -0.75.
inline std::string Shown(const Cell& c) {
  char text[32];
  switch (c.kind) {
    case Cell::kEmpty: return "";
    case Cell::kText: return c.text;
    case Cell::kWhole: return std::to_string(c.number);
    case Cell::kPadded: std::snprintf(text, sizeof text, "%05lld", c.number); return text;
    case Cell::kQuarters: std::snprintf(text, sizeof text, "%.2f", static_cast<double>(c.number) / 4); return text;
    case Cell::kTruth: return c.number ? "TRUE" : "FALSE";
  }
  return "";
}

// The raw value the file carries, before any number format: a padded 7 is stored as 7, and 5
// quarters as 1.250000. A reader that skips the format therefore differs from Shown.
inline std::string Stored(const Cell& c) {
  return c.kind == Cell::kQuarters ? std::to_string(static_cast<double>(c.number) / 4) : std::to_string(c.number);
}

// The rows the table shows; each repeat made, in both formats.
inline CsvText Expected(const Table& t) {
  std::vector<CsvRow> rows;
  int number = 0;
  for (const Row& row : t.rows) {
    // Empty rows yield no entry, but they count in the numbers of the rows after them.
    number += row.gap;
    std::vector<std::string> cells;
    for (const Cell& c : row.cells) cells.insert(cells.end(), static_cast<std::size_t>(c.repeat), Shown(c));
    for (int r = 0; r < row.repeat; ++r) rows.push_back({++number, cells});
  }
  return Normalised(rows);
}

// Quotes are replaced as well, so the result also fits inside an attribute, as table names need.
inline std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// A paragraph as LibreOffice writes one: a space that follows a space, or
// starts the paragraph, as text:s; a tab as text:tab.
inline std::string Paragraph(std::string_view text) {
  std::string out = "<text:p>";
  // True at the start so that a leading space becomes text:s. For "a  b" the first space is
  // written as it is and the second as text:s.
  bool after_space = true;
  for (char c : text) {
    if (c == ' ' && after_space) out += "<text:s/>";
    else if (c == '\t') out += "<text:tab/>";
    else out += Escaped(std::string_view(&c, 1));
    // A tab counts as a space here, so a space right after one is also written as text:s.
    after_space = c == ' ' || c == '\t';
  }
  return out + "</text:p>";
}

inline std::string OdsCell(const Cell& c) {
  const std::string repeat =
      c.repeat > 1 ? " table:number-columns-repeated=\"" + std::to_string(c.repeat) + "\"" : "";
  if (c.kind == Cell::kEmpty) return "<table:table-cell" + repeat + "/>";
  std::string cell = "<table:table-cell" + repeat;
  if (c.kind == Cell::kText) cell += " office:value-type=\"string\"";
  else if (c.kind == Cell::kTruth) cell += std::string(" office:value-type=\"boolean\" office:boolean-value=\"") +
                                           (c.number ? "true" : "false") + "\"";
  else cell += " office:value-type=\"float\" office:value=\"" + Stored(c) + "\"";
  cell += ">";
  const std::string shown = Shown(c);
  // Each line break starts a new paragraph: "a\nb" gives two, "a\n" gives "a" and an empty one,
  // and empty text still gives one. After a final break start equals the size, which substr
  // accepts.
  for (std::size_t start = 0;;) {
    const std::size_t end = shown.find('\n', start);
    cell += Paragraph(std::string_view(shown).substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cell + "</table:table-cell>";
}

inline std::string OdsTable(const Table& t) {
  // A hidden table is marked only by its style: ta2 is defined in OdsMembers with display set to
  // false.
  std::string x = "<table:table table:name=\"" + Escaped(t.name) + "\"" + (t.hidden ? " table:style-name=\"ta2\"" : "") +
                  "><table:table-column table:number-columns-repeated=\"9\"/>";
  for (const Row& row : t.rows) {
    if (row.gap)
      x += "<table:table-row table:number-rows-repeated=\"" + std::to_string(row.gap) +
           "\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
    x += "<table:table-row" +
         (row.repeat > 1 ? " table:number-rows-repeated=\"" + std::to_string(row.repeat) + "\"" : std::string()) + ">";
    for (const Cell& c : row.cells) x += OdsCell(c);
    // Every row ends in a long run of empty cells that Expected leaves out, so a reader has to
    // drop them.
    x += "<table:table-cell table:number-columns-repeated=\"1000\"/></table:table-row>";
  }
  return x + "</table:table>";
}

inline std::vector<ZipMember> OdsMembers(const Table& first, const Table& second) {
  return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml",
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:office2=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"><office:automatic-styles>"
           "<style:style style:name=\"ta2\" style:family=\"table\"><style:table-properties table:display=\"false\"/>"
           "</style:style></office:automatic-styles><office:body><office:spreadsheet>" +
               OdsTable(first) + OdsTable(second) +
               "</office:spreadsheet></office:body></office:document-content>"}};
}

// Letters count from 1 with no zero digit, hence the column - 1 in both places: 26 gives Z, while
// 27 gives A, then leaves 1 for another A, so AA. Column 0 gives an empty name.
inline std::string ColumnName(int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}

// Its shared strings are the table's text cells', in the order met.
inline std::string XlsxSheet(const Table& t, std::vector<std::string>& strings) {
  std::string x = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  int number = 0;
  for (const Row& row : t.rows) {
    number += row.gap;
    // The repeat is spelled out row by row here, where the .ods states it once as an attribute.
    for (int r = 0; r < row.repeat; ++r) {
      ++number;
      x += row.referenced || row.gap ? "<row r=\"" + std::to_string(number) + "\">" : std::string("<row>");
      int column = 0;
      bool written_last = true;  // a cell written right before: no reference needed
      for (const Cell& c : row.cells)
        for (int k = 0; k < c.repeat; ++k) {
          ++column;
          // Leaves nothing in the file, so the next cell written must name its column even if it
          // is not referenced. With text, a referenced empty cell and an unreferenced number in
          // row 1, the number gets r="C1".
          if (c.kind == Cell::kEmpty && c.referenced) {
            written_last = false;
            continue;
          }
          std::string cell = "<c";
          if (c.referenced || !written_last) cell += " r=\"" + ColumnName(column) + std::to_string(number) + "\"";
          written_last = true;
          // An unreferenced empty cell is written out to hold its place, since cells after it may
          // rely on position alone.
          if (c.kind == Cell::kEmpty) {
            x += cell + " s=\"1\"/>";  // formatted, and empty
            continue;
          }
          if (c.kind == Cell::kText) {
            std::string escaped;
            // In these strings _xHHHH_ stands for a character code, so each underscore is itself
            // written as a code to keep text such as "_x0" literal.
            for (char ch : c.text) escaped += ch == '_' ? std::string("_x005F_") : std::string(1, ch);
            // The second copy of a repeated text cell goes inline and the first through the shared
            // table, so one repeat covers both ways of storing text.
            if (c.repeat == 2 && k == 1) {
              x += cell + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Escaped(escaped) + "</t></is></c>";
            } else {
              // The index is the size before push_back adds the string, so the two lines must stay
              // in this order. Equal texts get separate entries.
              x += cell + " t=\"s\"><v>" + std::to_string(strings.size()) + "</v></c>";
              strings.push_back(escaped);
            }
          } else if (c.kind == Cell::kTruth) {
            x += cell + " t=\"b\"><v>" + std::to_string(c.number) + "</v></c>";
          } else {
            // These are positions in cellXfs of xl/styles.xml: 0 General, 1 the 00000 format, 2
            // the built-in 0.00. Reordering that list changes what cells show.
            const char* style = c.kind == Cell::kPadded ? "1" : c.kind == Cell::kQuarters ? "2" : "0";
            x += cell + " s=\"" + style + "\"><v>" + Stored(c) + "</v></c>";
          }
        }
      x += "</row>";
    }
  }
  return x + "</sheetData></worksheet>";
}

inline std::vector<ZipMember> XlsxMembers(const Table& first, const Table& second) {
  std::vector<std::string> strings;
  // Both sheets append to one list, first table first, so the second's indexes carry on where the
  // first's end. The list is complete only after both calls, and shared is built from it below.
  const std::string one = XlsxSheet(first, strings), two = XlsxSheet(second, strings);
  std::string shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  // XML escaping comes after the underscore codes, and xml:space keeps leading and trailing
  // spaces.
  for (const std::string& s : strings) shared += "<si><t xml:space=\"preserve\">" + Escaped(s) + "</t></si>";
  // The id must match the relationship in workbook.xml.rels that leads to the table's sheet: rId2
  // to sheet1.xml, rId3 to sheet2.xml.
  const auto sheet = [](const Table& t, const char* id) {
    return "<sheet name=\"" + Escaped(t.name) + "\" sheetId=\"1\"" + (t.hidden ? " state=\"hidden\"" : "") +
           " r:id=\"" + id + "\"/>";
  };
  return {
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
           sheet(first, "rId2") + sheet(second, "rId3") + "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
       "Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet2.xml\"/>"
       "<Relationship Id=\"rId4\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
       "Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/styles.xml",
       "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
       "<numFmt numFmtId=\"164\" formatCode=\"00000\"/></numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/>"
       "<xf numFmtId=\"164\"/><xf numFmtId=\"2\"/></cellXfs></styleSheet>"},
      {"xl/sharedStrings.xml", shared + "</sst>"},
      {"xl/worksheets/sheet1.xml", one},
      {"xl/worksheets/sheet2.xml", two},
  };
}

}  // namespace morv::model
