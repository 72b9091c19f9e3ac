// The columns of a label row and the names of their values, shared by the
// export and the import: name, line1..line5, mode1..mode5, align1..align5,
// picture.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

constexpr int kColumnCount = 17;
constexpr int kNameColumn = 0;
constexpr int kPictureColumn = 16;
// Lines are numbered 1 to 5.
constexpr int LineColumn(int i) { return i; }
constexpr int ModeColumn(int i) { return 5 + i; }
constexpr int AlignColumn(int i) { return 10 + i; }

// The header of column c, as the export writes it.
std::string ColumnHeader(int c);
// The column a header names (letter case aside), or -1.
int ColumnOf(std::string_view header);

// Value names by LineMode 1..4 and Justification 1..3; index 0 is no name.
constexpr std::array<std::string_view, 5> kModeNames{"", "normal", "condensed", "underlined", "enlarged"};
constexpr std::array<std::string_view, 4> kAlignNames{"", "left", "centre", "right"};
constexpr std::string_view kPictureYes = "yes";
constexpr std::string_view kPictureNo = "no";

// The name of a stored value, empty for a value without one.
template <std::size_t N>
std::string_view ValueName(const std::array<std::string_view, N>& names, uint8_t value) {
  return value < N ? names[value] : std::string_view();
}
// ASCII letters in lower case; other bytes as they are.
std::string LowerCase(std::string_view text);

// The value a name stands for (letter case aside), 0 when none does.
template <std::size_t N>
uint8_t ValueNamed(const std::array<std::string_view, N>& names, std::string_view name) {
  std::string lower = LowerCase(name);
  for (std::size_t v = 1; v < N; ++v)
    if (names[v] == lower) return static_cast<uint8_t>(v);
  return 0;
}

}  // namespace morv
