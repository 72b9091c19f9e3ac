/*
 * Turns one UTF-8 cell into code page 437 bytes and gathers an issue for what does not fit.
 * Printable ASCII returns at once; other text is decoded whole, then each code point is tried as a
 * line break to keep, a code from 32 up, an ASCII likeness and last a '?'. The two message helpers
 * run the same conversion with default settings, so a cell with a line break is not quoted.
 */
#include "tools/csv/cell_text.h"

#include <algorithm>
#include <optional>

#include "common/text/cp437.h"

namespace morv {
namespace {

// Why a code point cannot be in a label: `code`, its code in code page 437,
// is -1 or below 32. Codes 0 to 31 are refused too: morvek's fields never
// take them, and the printer would take them as control codes.
CellIssue Unfit(const CodePoint& c, int code) {
  if (c.cp == '\n' || c.cp == '\r') return {"a line break: a label line is one line of text", "", ""};
  if (c.cp < 0x20 || c.cp == 0x7F) return {"control character " + UnicodeHex(c.cp) + " is not in code page 437", "", ""};
  CellIssue issue;
  issue.kind = code < 0 ? "\"" + std::string(c.utf8) + "\" (" + UnicodeHex(c.cp) + ") is not in code page 437"
                        : "\"" + std::string(c.utf8) + "\" is code " + std::to_string(code) +
                              " of code page 437, a printer control code, which morvek does not take in a label";
  issue.text = issue.kind;
  // Reached only with transliteration off or no likeness known, so the hint never names an option
  // already in use.
  if (std::optional<std::string_view> ascii = AsciiLikeness(c.cp)) {
    issue.hint = "--transliterate writes it as \"" + std::string(*ascii) + "\"";
    issue.text += " (" + issue.hint + ")";
  }
  return issue;
}

}  // namespace

std::string CellToCp437(std::string_view cell, std::vector<CellIssue>& issues, const CellReading& reading) {
  // Printable ASCII is itself in code page 437.
  if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return std::string(cell);
  std::optional<std::vector<CodePoint>> cps = DecodeUtf8(cell);
  if (!cps) {
    issues.push_back({"not UTF-8 text", "", ""});
    return std::string(cell.size(), '?');
  }
  std::string text;
  std::vector<char32_t> said;
  for (const CodePoint& c : *cps) {
    if (reading.line_breaks && (c.cp == '\n' || c.cp == '\r')) {
      text += static_cast<char>(c.cp);
      continue;
    }
    int code = UnicodeToCp437(c.cp);
    if (code >= 0x20) {
      text += static_cast<char>(code);
      continue;
    }
    std::optional<std::string_view> ascii = reading.transliterated ? AsciiLikeness(c.cp) : std::nullopt;
    if (ascii) {
      text += *ascii;
      reading.transliterated->Count(c.cp, c.utf8, *ascii);
      continue;
    }
    text += '?';
    // The '?' is already written, so a cell with no other fault returns without an issue.
    if (reading.bad_bytes && c.utf8 == kBadBytesUtf8) continue;
    // Every occurrence gets its '?', but "€5 €7" read with default settings gives one issue.
    if (std::find(said.begin(), said.end(), c.cp) != said.end()) continue;
    said.push_back(c.cp);
    issues.push_back(Unfit(c, code));
  }
  return text;
}

bool Showable(std::string_view cell) {
  std::vector<CellIssue> issues;
  CellToCp437(cell, issues);
  return issues.empty();
}

std::string Quoted(std::string_view cell) { return Showable(cell) ? "\"" + std::string(cell) + "\" " : "this "; }

}  // namespace morv
