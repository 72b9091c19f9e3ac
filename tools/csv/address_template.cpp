/*
 * Turns a template such as "{Name}|{Zip} {City}" into the lines of a label. ParseTemplate splits
 * it into lines of literal and field parts, FillTemplate puts one row's cells into them, and
 * LabelLines drops the lines whose fields were all blank and breaks up cells that hold line
 * breaks. A field part holds an index into the template's `columns`, so the cells must be given in
 * that order.
 */
#include "tools/csv/address_template.h"

#include <algorithm>

#include "common/list/list_file.h"

namespace morv {

// Trims spaces and line ends at both ends, but not tabs. The result points into `s`, whose text
// must outlive it.
std::string_view Spaced(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \r\n");
  return b == std::string_view::npos ? std::string_view() : s.substr(b, s.find_last_not_of(" \r\n") - b + 1);
}

namespace {

bool Blank(std::string_view s) { return Spaced(s).empty(); }

}  // namespace

// `why` is set only when nullopt is returned. An empty text gives one line without parts.
std::optional<AddressTemplate> ParseTemplate(std::string_view text, std::string& why) {
  AddressTemplate t;
  t.lines.emplace_back();
  std::string piece;
  bool in_field = false;
  // Column -1 marks literal text, which is stored only if not empty.
  const auto end_piece = [&](int column) {
    if (column >= 0 || !piece.empty()) t.lines.back().push_back({column, column >= 0 ? "" : piece});
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Escapes work inside a field too: {a\}b} names the column "a}b". A backslash before any other
    // character, or at the end, stands for itself.
    if (c == '\\' && i + 1 < text.size() && std::string_view("|{}\\").find(text[i + 1]) != std::string_view::npos) {
      piece += text[++i];
    } else if (c == '{') {
      if (in_field) {
        why = "a { inside a field: \\{ writes a brace";
        return std::nullopt;
      }
      end_piece(-1);
      in_field = true;
    } else if (c == '}') {
      if (!in_field) {
        why = "a } without its {: \\} writes a brace";
        return std::nullopt;
      }
      const std::string name(TrimSpacesView(piece));
      if (name.empty()) {
        why = "an empty field {}: a field names a column, as {City}";
        return std::nullopt;
      }
      // A repeated field shares its column: "{City} {Zip} {City}" gets the indexes 0, 1, 0. Names
      // are compared exactly, case included.
      auto known = std::find(t.columns.begin(), t.columns.end(), name);
      if (known == t.columns.end()) known = t.columns.insert(known, name);
      piece.clear();
      end_piece(static_cast<int>(known - t.columns.begin()));
      in_field = false;
    } else if (c == '|' && !in_field) {
      end_piece(-1);
      t.lines.emplace_back();
    } else {
      piece += c;
    }
  }
  if (in_field) {
    why = "a { without its }";
    return std::nullopt;
  }
  end_piece(-1);
  return t;
}

// `cells` needs an entry for every column of the template; the index is not checked.
std::vector<BlockLine> FillTemplate(const AddressTemplate& t, const std::vector<std::string_view>& cells) {
  std::vector<BlockLine> block;
  for (const std::vector<TemplatePart>& parts : t.lines) {
    BlockLine line{"", false};
    bool fields = false, filled = false, skip_spaces = false;
    for (const TemplatePart& part : parts) {
      if (part.column < 0) {
        std::string_view text = part.text;
        if (skip_spaces) text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
        line.text += text;
        skip_spaces = false;
        continue;
      }
      fields = true;
      const std::string_view cell = cells[static_cast<std::size_t>(part.column)];
      if (Blank(cell)) {
        // With Zip blank, "{Zip} {City}" gives "Berlin", not " Berlin".
        skip_spaces = line.text.empty() || line.text.back() == ' ';
        continue;
      }
      filled = true;
      line.text += Spaced(cell);
    }
    // "Tel {Phone}" without a phone is marked although it holds text; a line of literal text alone
    // never is.
    line.fields_empty = fields && !filled;
    block.push_back(std::move(line));
  }
  return block;
}

std::vector<std::string> LabelLines(const std::vector<BlockLine>& block) {
  std::vector<std::string> lines;
  for (const BlockLine& line : block) {
    if (line.fields_empty) continue;
    std::vector<std::string> pieces{""};
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char c = line.text[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < line.text.size() && line.text[i + 1] == '\n') ++i;
        pieces.emplace_back();
      } else {
        pieces.back() += c;
      }
    }
    // An unbroken line stays even when empty, so "||" leaves a gap on the label; blank pieces of a
    // broken one go.
    for (const std::string& piece : pieces)
      if (pieces.size() == 1 || !Blank(piece)) lines.emplace_back(TrimSpacesView(piece));
  }
  return lines;
}

}  // namespace morv
