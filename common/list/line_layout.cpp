#include "common/list/line_layout.h"

#include <algorithm>
#include <array>

namespace morv {

namespace {

// Where AlignLine puts a text: `size` characters in all, `shown` (the text,
// or the part of it that fits) from `at`, spaces around it.
struct Alignment {
  std::size_t size, at;
  std::string_view shown;
};

Alignment Align(std::string_view text, int justification, int max) {
  const std::size_t len = text.size(), width = static_cast<std::size_t>(std::max(max, 0));
  const bool longer = len > width;
  switch (justification) {
    case 1: return {width, 0, text.substr(0, width)};
    case 2: return longer ? Alignment{width, 0, text.substr((len - width) / 2, width)}
                          : Alignment{width, (width - len) / 2, text};
    case 3: return longer ? Alignment{width, 0, text.substr(0, width)} : Alignment{width, width - len, text};
    default: return {len, 0, text};
  }
}

}  // namespace

std::string AlignLine(std::string_view text, int justification, int max) {
  const Alignment a = Align(text, justification, max);
  std::string s(a.size, ' ');
  s.replace(a.at, a.shown.size(), a.shown);
  return s;
}

int LayoutMode(int mode) { return mode >= 1 && mode <= 4 ? mode : 1; }

void LayOutLine(LabelRecord& label, int i, const ModeTable& widths) {
  // No mode is wider than a line's field.
  const int width = std::min<int>(widths[static_cast<std::size_t>(LayoutMode(label.Mode(i)))], kLineMax);
  const Alignment a = Align(TrimSpacesView(label.LineView(i)), label.Justification(i), width);
  // Made beside the record: the text it shows is the record's own.
  std::array<char, kLineMax> line;
  std::fill_n(line.begin(), a.size, ' ');
  std::copy(a.shown.begin(), a.shown.end(), line.begin() + static_cast<std::ptrdiff_t>(a.at));
  label.SetLine(i, std::string_view(line.data(), a.size));
}

}  // namespace morv
