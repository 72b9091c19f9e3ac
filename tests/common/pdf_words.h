// The words of a PDF as pdftotext -bbox finds them: each with its page and
// its box in points from the page's top left.
#pragma once
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "common/sheets/sheet_template.h"
#include "tests/common/command_output.h"

namespace morv {

struct PdfWord {
  int page;  // from 0
  double x0, y0, x1, y1;

  bool Inside(const SheetArea& box) const {
    return x0 >= box.x && x1 <= box.x + box.width && y0 >= box.y && y1 <= box.y + box.height;
  }
};

inline bool HavePdftotext() { return RunShellCommand("pdftotext -v 2>&1").status == 0; }

// Each word by its text.
inline std::multimap<std::string, PdfWord> PdfWords(const std::string& pdf) {
  const std::string xml = RunShellCommand("pdftotext -bbox '" + pdf + "' - 2>/dev/null").output;
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::multimap<std::string, PdfWord> words;
  int page = -1;
  std::istringstream lines(xml);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (line.find("<page ") != std::string::npos) ++page;
    if (std::regex_search(line, m, word))
      words.insert({m[5], {page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])}});
  }
  return words;
}

}  // namespace morv
