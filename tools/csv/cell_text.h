// A sheet's cell as the text of a label: code page 437, and what in it the
// code page or a label cannot hold, each said once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/csv/transliterate.h"

namespace morv {

// A problem of a cell, before its row and column are known.
struct CellIssue {
  std::string text, kind, hint;  // as Problem has them
};

// What stands in a sheet's text for bytes that were no text of its
// character set (U+FFFD).
constexpr std::string_view kBadBytesUtf8 = "\xEF\xBF\xBD";

struct CellReading {
  // A character that has an ASCII likeness becomes it and is counted here.
  Transliterations* transliterated = nullptr;
  // The mark of bytes that were no text is left to the row's encoding problem.
  bool bad_bytes = false;
  // Line breaks stay, for a field of several lines.
  bool line_breaks = false;
};

// The cell as code page 437 text, each character the code page lacks as
// '?' and said once in `issues`.
std::string CellToCp437(std::string_view cell, std::vector<CellIssue>& issues, const CellReading& reading = {});

// Whether a cell's text may be shown in a message: bytes of a terminal
// control sequence never reach the terminal.
bool Showable(std::string_view cell);
// A cell's text quoted for a message with a space after it, or "this ".
std::string Quoted(std::string_view cell);

}  // namespace morv
