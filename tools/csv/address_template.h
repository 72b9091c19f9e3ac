// --lines and --name: a label's lines made of a sheet's columns, and what an
// address block of lines becomes on a label.
//
// A template is lines separated by "|", each of text and {Column} fields
// ("{Firma}|{Vorname} {Nachname}|{PLZ} {Ort}"); "\|", "\{", "\}" and "\\"
// stand for the character itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct TemplatePart {
  int column;        // an index into AddressTemplate::columns; -1 for text
  std::string text;  // the text, for text
};

struct AddressTemplate {
  std::vector<std::string> columns;  // each column the template names, once, as written
  std::vector<std::vector<TemplatePart>> lines;
};

// The template, or nothing with why it is none.
std::optional<AddressTemplate> ParseTemplate(std::string_view text, std::string& why);

// A line of an address block before it is a label's: it may hold the line
// breaks of a cell's several lines.
struct BlockLine {
  std::string text;
  bool fields_empty;  // it has fields, and every one was empty
};

// The template's lines for one row, `cells` the cells of its columns. A
// field left empty takes the spaces after it along ("{Title} {Name}").
std::vector<BlockLine> FillTemplate(const AddressTemplate& t, const std::vector<std::string_view>& cells);

// A cell's text without spaces and line breaks at its ends.
std::string_view Spaced(std::string_view s);

// The label lines of an address block: a line whose fields were all empty
// left out, each line split at its line breaks (LF, CR LF or CR), spaces at
// the ends of each taken off, and the empty lines of a cell's several lines
// left out too.
std::vector<std::string> LabelLines(const std::vector<BlockLine>& block);

}  // namespace morv
