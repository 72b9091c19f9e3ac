// A label drawn onto a page (page_canvas.h) in one of two looks, from the
// same play of its printer bytes: as text, each character in the outline
// font at its mode's pitch (10, 17.14 or 5 characters an inch), as high as
// the head's nine pins, underlined where the mode underlines, and its bit
// images as their dots; or as the printer's dots.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/render/label_pages.h"
#include "common/render/page_canvas.h"
#include "common/render/printer_stream.h"
#include "common/render/text_font.h"

namespace morv {

enum class Look { kText, kDots };

// "text" or "dots" (any letter case); false for any other word.
bool ParseLook(std::string_view word, Look& look);

constexpr double kPointsAcross = 72.0 / kDotsAcross;  // a dot's width: 0.6 points
constexpr double kPointsDown = 72.0 / kDotsDown;      // a row's height: 1 point

// The rows [top, bottom) of the paper, `width` dots across, that a label
// drawn is cut from.
struct LabelArea {
  int64_t top = 0, bottom = 0;
  int width = 0;

  double Width() const { return width * kPointsAcross; }
  double Height() const { return static_cast<double>(bottom - top) * kPointsDown; }
};

// Where on the page the area's top left corner goes, and how much it is
// shrunk (1 its real size).
struct LabelPlace {
  double x = 0, y = 0, scale = 1;
};

// The text look of the characters and bit images a play kept.
void DrawMarksAsText(const PrintedMarks& marks, const LabelArea& area, const TextFont& font,
                     const LabelPlace& place, PageCanvas& canvas);

// The dot look: `dots` as the printer struck them.
void DrawDots(const LabelPage& dots, const LabelPlace& place, PageCanvas& canvas);

}  // namespace morv
