// Any bytes as a sheet template file, read as the template reader reads it
// and looked up as FindSheet and ListSheets look names up in a folder of
// it. Each template is refused with a reason, or is a sheet whose cells lie
// on its paper (within the slack shipped files need), each with room to
// print inside; a lookup by name finds what the whole file gives that name
// (reading only the files that may hold it must miss nothing). No text
// taken from the file may hold a control character.
#include <cmath>
#include <map>
#include <string>

#include "common/sheets/sheet_catalog.h"
#include "common/sheets/sheet_fault.h"
#include "common/sheets/sheet_names.h"
#include "common/sheets/template_file.h"
#include "fuzz/harness.h"

namespace morv {
namespace {

constexpr double kMm = 72 / 25.4;
const std::vector<PaperSize> kPapers{{"A4", 210 * kMm, 297 * kMm}, {"US-Letter", 612, 792}};
const char* const kPaperSizes =
    "<Glabels-paper-sizes><Paper-size id=\"A4\" width=\"210mm\" height=\"297mm\"/>"
    "<Paper-size id=\"US-Letter\" width=\"8.5in\" height=\"11in\"/></Glabels-paper-sizes>";

bool Shown(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < ' ' || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return false;
  }
  return true;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A sheet labels may be put on, checked from its figures alone.
void ExpectSound(const SheetTemplate& s) {
  Expect(Shown(s.brand) && Shown(s.part) && Shown(s.description) && Shown(s.paper) && !s.brand.empty() &&
         !s.part.empty());
  Expect(Finite({s.paper_width, s.paper_height, s.label_width, s.label_height, s.markup_margin, s.corner_radius}));
  Expect(s.paper_width > 0 && s.paper_height > 0 && s.label_width > 0 && s.label_height > 0);
  Expect(s.corner_radius >= 0 && s.corner_radius <= std::min(s.label_width, s.label_height) / 2);
  const std::vector<SheetArea> cells = SheetCells(s);
  Expect(!cells.empty() && cells.size() <= static_cast<std::size_t>(kMostCells));
  double row_top = cells[0].y;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SheetArea& c = cells[i];
    Expect(Finite({c.x, c.y}) && c.width == s.label_width && c.height == s.label_height);
    Expect(c.x >= -kPastPaper && c.y >= -kPastPaper && c.x + c.width <= s.paper_width + kPastPaper &&
           c.y + c.height <= s.paper_height + kPastPaper);
    // Across, then down: a cell left of the one before begins a lower row.
    if (i > 0 && c.x < cells[i - 1].x) {
      Expect(c.y > row_top);
      row_top = c.y;
    }
  }
  const SheetArea room = PrintableArea(s);
  Expect(room.width > 0 && room.height > 0 && room.x >= 0 && room.y >= 0 &&
         room.x + room.width <= s.label_width + 1e-9 && room.y + room.height <= s.label_height + 1e-9);
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  const std::string_view bytes = Bytes(data, size);
  // Of each name, the first template, as a lookup must find it.
  std::map<std::string, TemplateEntry> first;
  std::string why;
  const TemplateFileKind kind = ReadTemplateFile(bytes, kPapers, [&](TemplateEntry& e) {
    Expect(Shown(e.sheet.Name()) && Shown(e.equivalent) && Shown(e.refusal));
    if (e.equivalent.empty() && e.refusal.empty()) ExpectSound(e.sheet);
    first.try_emplace(FoldedName(e.sheet.Name()), e);
    return true;
  }, why);
  Expect(kind == TemplateFileKind::kTemplates || (!why.empty() && Shown(why)));

  Files().Clear();
  Files().Put("t.xml", bytes);
  Files().Put("paper-sizes.xml", kPaperSizes);
  const SheetPlaces places{{"."}, "paper-sizes.xml"};
  int looked_up = 0;
  for (const auto& [name, entry] : first) {
    if (++looked_up > 2) break;
    SheetTemplate sheet;
    const bool found = FindSheetIn(places, entry.sheet.Name(), sheet, why);
    Expect(found || (!why.empty() && Shown(why)));
    if (!found) {
      Expect(!entry.equivalent.empty() || !entry.refusal.empty());
    } else {
      ExpectSound(sheet);
      Expect(FoldedName(sheet.Name()) == name);
      if (entry.equivalent.empty())
        Expect(entry.refusal.empty() && sheet.layouts.size() == entry.sheet.layouts.size() &&
               sheet.label_width == entry.sheet.label_width && sheet.paper == entry.sheet.paper);
    }
  }
  std::vector<std::string> problems;
  for (const SheetTemplate& s : ListSheetsIn(places, "", problems)) ExpectSound(s);
  for (const std::string& p : problems) Expect(Shown(p));
  return 0;
}
