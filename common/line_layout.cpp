#include "common/line_layout.h"

#include "common/toolkit/text.h"

namespace morv {

std::string AlignLine(const std::string& text, int justification, int max) {
  int len = static_cast<int>(text.size());
  switch (justification) {
    case 1:
      return len > max ? text.substr(0, static_cast<std::size_t>(max)) : PadRight(text, max, ' ');
    case 2:
      if (len > max) return text.substr(static_cast<std::size_t>((len - max) / 2), static_cast<std::size_t>(max));
      return CentreIn(text, max, ' ');
    case 3:
      return len > max ? text.substr(0, static_cast<std::size_t>(max)) : RightAlign(text, max, ' ');
    default:
      return text;
  }
}

// A stray byte such as 200 becomes 1, within the ModeTable.
int LayoutMode(int mode) { return mode >= 1 && mode <= 4 ? mode : 1; }

std::string LaidOutLine(const LabelRecord& label, int i, const ModeTable& widths) {
  return AlignLine(TrimSpaces(label.Line(i)), label.Justification(i),
                   widths[static_cast<std::size_t>(LayoutMode(label.Mode(i)))]);
}

}  // namespace morv
