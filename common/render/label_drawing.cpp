#include "common/render/label_drawing.h"

#include <strings.h>

#include <algorithm>
#include <string>

namespace morv {
namespace {

// A character is as high as the head's nine pins, its accents and its
// descenders inside them as the printer's are; the ninth pin underlines.
constexpr double kUnderlineRow = 8, kUnderlineRows = 0.8;

// The bit images' dots inside the area, as one picture from the area's left
// edge and from its highest row `y0`; none when no dot falls inside.
LabelPage ImageDots(const PrintedMarks& marks, const LabelArea& area, int64_t& y0) {
  int x1 = 0;
  int64_t y1 = 0;
  y0 = area.bottom;
  for (const ImageStrip& s : marks.images) {
    x1 = std::max<int>(x1, s.x + static_cast<int>(s.columns.size()));
    y0 = std::min(y0, std::max(area.top, s.y));
    y1 = std::max(y1, std::min(area.bottom, s.y + 8));
  }
  x1 = std::min(x1, area.width);
  if (x1 <= 0 || y1 <= y0) return {};
  LabelPage dots{x1, static_cast<int>(y1 - y0), {}};
  dots.bits.assign(static_cast<std::size_t>(dots.Stride()) * static_cast<std::size_t>(dots.height), 0);
  StrikeImages(marks.images, DotSheet{y0, y1, dots.width, static_cast<std::size_t>(dots.Stride()), dots.bits.data()});
  return dots;
}

}  // namespace

bool ParseLook(std::string_view word, Look& look) {
  const std::string w(word);
  if (strcasecmp(w.c_str(), "text") == 0) look = Look::kText;
  else if (strcasecmp(w.c_str(), "dots") == 0) look = Look::kDots;
  else return false;
  return true;
}

void DrawMarksAsText(const PrintedMarks& marks, const LabelArea& area, const TextFont& font,
                     const LabelPlace& place, PageCanvas& canvas) {
  const double s = place.scale;
  const double size = kPins * kPointsDown / (font.ascent + font.descent) * s;
  const double ascent = font.ascent * size / (kPointsDown * s);  // in rows
  auto at_x = [&](double dots) { return place.x + dots * kPointsAcross * s; };
  auto at_y = [&](double rows) { return place.y + (rows - static_cast<double>(area.top)) * kPointsDown * s; };
  std::string run;
  // Characters side by side on one row in one mode are one run of text.
  for (std::size_t i = 0; i < marks.glyphs.size();) {
    const PrintedGlyph& first = marks.glyphs[i];
    if (first.y < area.top || first.y >= area.bottom) {
      ++i;
      continue;
    }
    const int cell = CellDots(first.mode);
    run.clear();
    std::size_t j = i;
    for (; j < marks.glyphs.size(); ++j) {
      const PrintedGlyph& g = marks.glyphs[j];
      if (g.y != first.y || g.mode != first.mode || g.x != first.x + static_cast<int>(j - i) * cell) break;
      run += static_cast<char>(g.code);
    }
    const double pitch = cell * kPointsAcross * s;
    canvas.Characters(at_x(first.x), at_y(static_cast<double>(first.y) + ascent), pitch, size, run);
    if (first.mode & kUnderlineMode)
      canvas.Box(at_x(first.x), at_y(static_cast<double>(first.y) + kUnderlineRow),
                 pitch * static_cast<double>(run.size()), kUnderlineRows * kPointsDown * s);
    i = j;
  }
  int64_t y0 = 0;
  const LabelPage dots = ImageDots(marks, area, y0);
  if (!dots.bits.empty()) canvas.Dots(at_x(0), at_y(static_cast<double>(y0)), kPointsAcross * s, kPointsDown * s, dots);
}

void DrawDots(const LabelPage& dots, const LabelPlace& place, PageCanvas& canvas) {
  canvas.Dots(place.x, place.y, kPointsAcross * place.scale, kPointsDown * place.scale, dots);
}

}  // namespace morv
