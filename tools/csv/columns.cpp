/*
 * Maps column numbers to header names and back, the lookup comparing against the names the export
 * writes so that both directions agree.
 */
#include "tools/csv/columns.h"

#include "common/list/list_file.h"

namespace morv {

std::string ColumnHeader(int c) {
  if (c == kNameColumn) return "name";
  if (c == kPictureColumn) return "picture";
  if (c == kQrColumn) return "qr";
  // The fixed columns are tested first, or 16 would come out as "align6"; 7 gives "mode2" and 12
  // gives "align2".
  if (c <= 5) return "line" + std::to_string(c);
  if (c <= 10) return "mode" + std::to_string(c - 5);
  return "align" + std::to_string(c - 10);
}

int ColumnOf(std::string_view header) {
  std::string lower = LowerCase(TrimSpaces(header));
  for (int c = 0; c < kFieldCount; ++c)
    if (ColumnHeader(c) == lower) return c;
  return -1;
}

std::string LowerCase(std::string_view text) {
  std::string s(text);
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

bool SameHeader(std::string_view a, std::string_view b) { return LowerCase(TrimSpaces(a)) == LowerCase(TrimSpaces(b)); }

}  // namespace morv
