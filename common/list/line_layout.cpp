#include "common/list/line_layout.h"

#include "common/text/text.h"

namespace morv {

std::string AlignLine(std::string_view text, int justification, int max) {
  int len = static_cast<int>(text.size());
  switch (justification) {
    case 1:
      return len > max ? std::string(text.substr(0, static_cast<std::size_t>(max))) : PadRight(text, max, ' ');
    case 2:
      if (len > max)
        return std::string(text.substr(static_cast<std::size_t>((len - max) / 2), static_cast<std::size_t>(max)));
      return CentreIn(text, max, ' ');
    case 3:
      return len > max ? std::string(text.substr(0, static_cast<std::size_t>(max))) : RightAlign(text, max, ' ');
    default:
      return std::string(text);
  }
}

int LayoutMode(int mode) { return mode >= 1 && mode <= 4 ? mode : 1; }

std::string LaidOutLine(const LabelRecord& label, int i, const ModeTable& widths) {
  return AlignLine(TrimSpacesView(label.LineView(i)), label.Justification(i),
                   widths[static_cast<std::size_t>(LayoutMode(label.Mode(i)))]);
}

}  // namespace morv
