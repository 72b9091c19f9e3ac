// The columns of a label row and the names of their values, shared by the
// export and the import: name, line1..line5, mode1..mode5, align1..align5,
// picture; and qr, which only the import reads (a QR code of the cell as
// the label's picture).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

constexpr int kColumnCount = 17;  // the export's
constexpr int kNameColumn = 0;
constexpr int kPictureColumn = 16;
constexpr int kQrColumn = 17;
constexpr int kFieldCount = 18;  // the import's
// Lines are numbered 1 to 5.
constexpr int LineColumn(int i) { return i; }
constexpr int ModeColumn(int i) { return 5 + i; }
constexpr int AlignColumn(int i) { return 10 + i; }

// The header of column c, as the export writes it.
std::string ColumnHeader(int c);
// The column a header names (letter case and surrounding spaces aside), or -1.
int ColumnOf(std::string_view header);
// "name, line1 to line5, mode1 to mode5, align1 to align5, picture, qr"
constexpr std::string_view kFieldList = "name, line1 to line5, mode1 to mode5, align1 to align5, picture, qr";

// Value names by LineMode 1..4 and Justification 1..3; index 0 is no name.
constexpr std::array<std::string_view, 5> kModeNames{"", "normal", "condensed", "underlined", "enlarged"};
constexpr std::array<std::string_view, 4> kAlignNames{"", "left", "centre", "right"};
// Spelt as spreadsheets in America spell it.
constexpr std::string_view kCentreAlias = "center";
constexpr std::string_view kPictureYes = "yes";
constexpr std::string_view kPictureNo = "no";

// The name of a stored value, empty for a value without one.
template <std::size_t N>
std::string_view ValueName(const std::array<std::string_view, N>& names, uint8_t value) {
  return value < N ? names[value] : std::string_view();
}
// ASCII letters in lower case; other bytes as they are.
std::string LowerCase(std::string_view text);
// Whether two headers name one column: letter case and spaces at the ends aside.
bool SameHeader(std::string_view a, std::string_view b);

// The value a name stands for (letter case aside), 0 when none does.
template <std::size_t N>
uint8_t ValueNamed(const std::array<std::string_view, N>& names, std::string_view name) {
  std::string lower = LowerCase(name);
  for (std::size_t v = 1; v < N; ++v)
    if (names[v] == lower) return static_cast<uint8_t>(v);
  return 0;
}
inline uint8_t ModeNamed(std::string_view name) { return ValueNamed(kModeNames, name); }
inline uint8_t AlignmentNamed(std::string_view name) {
  return LowerCase(name) == kCentreAlias ? 2 : ValueNamed(kAlignNames, name);
}

}  // namespace morv
