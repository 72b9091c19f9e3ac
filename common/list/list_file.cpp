#include "common/list/list_file.h"

#include "common/pstring.h"

namespace morv {

std::string LabelRecord::Text(int offset, int max) const {
  return ReadPString(bytes.data() + offset, static_cast<std::size_t>(max));
}

std::string_view LabelRecord::TextView(int offset, int max) const {
  return PStringView(bytes.data() + offset, static_cast<std::size_t>(max));
}

void LabelRecord::SetText(int offset, int max, std::string_view text) {
  WritePString(bytes.data() + offset, static_cast<std::size_t>(max), text);
}

LabelRecord BlankRecord() {
  // Built on the first call; callers get copies they may change.
  static const LabelRecord blank = [] {
    LabelRecord r;
    r.SetName(std::string(kNameMax, ' '));
    for (int i = 1; i <= kLineCount; ++i) {
      r.SetMode(i, kNormal);
      r.SetJustification(i, 1);
      r.SetLine(i, std::string(kLineMax, ' '));
    }
    return r;
  }();
  return blank;
}

std::string_view TrimSpacesView(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  // Both ends are inclusive: two spaces, "AB" and a space give b = 2, e = 3 and length 2.
  return s.substr(b, e - b + 1);
}

std::string TrimSpaces(std::string_view s) { return std::string(TrimSpacesView(s)); }

bool IsFreeSlot(const LabelRecord& r) { return TrimSpacesView(r.NameView()).empty(); }

void CreateDefaultSettings(LabelRecord& header) {
  // Covers bytes 1 and 9 too, so it must run before they get their own values.
  for (int b = 1; b <= 10; ++b) header.bytes[static_cast<std::size_t>(b)] = 1;
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  header.bytes[kNextLabelByte] = 5;
}

}  // namespace morv
