/*
 * Turns the lengths and counts written in template files into numbers, and points back into
 * millimetres for messages. Both parsers trim blanks, hand the digits to from_chars and insist
 * that it used them up, so trailing rubbish is refused. They write their result on success alone,
 * so a caller's initial value survives a failure.
 */
#include "common/sheets/sheet_lengths.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace morv {
namespace {

// About 35 metres: no sheet is larger, and sums of lengths stay exact enough.
constexpr double kLongest = 1e5;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct Unit {
  std::string_view name;
  double points;
};
// The entry with the empty name is what makes a bare number points.
constexpr Unit kUnits[] = {{"", 1}, {"pt", 1}, {"in", 72}, {"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"pc", 12}};

}  // namespace

bool ParseLength(std::string_view text, double& points) {
  text = Trimmed(text);
  // The number: sign, digits, point, exponent; from_chars takes neither a
  // plus nor, here, "inf" or "nan", which end in letters a unit cannot be.
  std::size_t end = 0;
  // The scan is loose: "1-2" is taken whole and refused below, when from_chars stops at the second
  // sign. "12.5mm" splits into "12.5" and "mm", giving 35.4 points.
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                               text[end] == '-' || text[end] == '+' ||
                               ((text[end] == 'e' || text[end] == 'E') && end > 0)))
    ++end;
  std::string_view number = text.substr(0, end);
  const std::string_view unit = Trimmed(text.substr(end));
  double value = 0;
  // With no number the value stays 0, but the unit must still be a known one: "in" is 0, "abc" is
  // refused.
  if (!number.empty()) {
    if (number.front() == '+') {
      number.remove_prefix(1);
      // With its plus gone, "+-5" would otherwise pass as -5.
      if (number.empty() || number.front() == '-') return false;
    }
    const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || at != number.data() + number.size()) return false;
  }
  for (const Unit& u : kUnits) {
    if (unit != u.name) continue;
    value *= u.points;
    // Negative lengths pass here; callers that need a positive one check for themselves.
    if (!std::isfinite(value) || std::fabs(value) > kLongest) return false;
    points = value;
    return true;
  }
  return false;
}

bool ParseCount(std::string_view text, int largest, int& count) {
  text = Trimmed(text);
  int base = 10;
  // "0x10" is 16 and "010" is 8. The size tests leave "0" decimal, and send a bare "0x" to the
  // octal branch, where the "x" fails.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    text.remove_prefix(1);
  }
  int value = 0;
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || at != text.data() + text.size() || value < 0 || value > largest)
    return false;
  count = value;
  return true;
}

std::string InMillimetres(double points) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", points * 25.4 / 72);
  return text;
}

}  // namespace morv
