/*
 * Pads, cuts, trims and converts byte strings in which one byte is one character, so sizes can be
 * compared with widths directly. The padding functions treat the width as a minimum and return a
 * longer text uncut; a caller with a fixed space cuts it first.
 */
#include "common/text/text.h"

#include <limits>

namespace morv {

std::string RepeatChar(int count, char ch) {
  if (count <= 0) return {};
  if (count > 80) count = 1;
  return std::string(static_cast<std::size_t>(count), ch);
}

std::string PadRight(std::string_view text, int width, char ch) {
  // Also catches a zero or negative width before it is cast to an unsigned size.
  if (static_cast<int>(text.size()) >= width) return std::string(text);
  std::string s(static_cast<std::size_t>(width), ch);
  s.replace(0, text.size(), text);
  return s;
}

std::string CentreIn(std::string_view text, int width, char ch) {
  int len = static_cast<int>(text.size());
  if (len >= width) return std::string(text);
  // An odd spare character goes to the right: 3 characters in a width of 8 get 2 before and 3
  // after.
  int before = (width - len) / 2;
  std::string s(static_cast<std::size_t>(width), ch);
  s.replace(static_cast<std::size_t>(before), text.size(), text);
  return s;
}

std::string RightAlign(std::string_view text, int width, char ch) {
  int len = static_cast<int>(text.size());
  if (len >= width) return std::string(text);
  std::string s(static_cast<std::size_t>(width), ch);
  s.replace(static_cast<std::size_t>(width - len), text.size(), text);
  return s;
}

std::string FirstChars(int count, std::string_view text) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string LastChars(int count, std::string_view text) {
  if (count <= 0) return {};
  std::size_t n = static_cast<std::size_t>(count);
  // The comparison comes first because the unsigned subtraction would wrap for a count above the
  // size.
  return std::string(n >= text.size() ? text : text.substr(text.size() - n));
}

std::string UpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Trim(TrimMode mode, char ch, std::string_view text) {
  // This mode takes `ch` out of the middle of the text too, not just its ends.
  if (mode == TrimMode::kAll) {
    std::string s;
    for (char c : text)
      if (c != ch) s += c;
    return s;
  }
  std::size_t b = 0, e = text.size();
  if (mode != TrimMode::kEnd)
    while (b < e && text[b] == ch) ++b;
  if (mode != TrimMode::kStart)
    while (e > b && text[e - 1] == ch) --e;
  return std::string(text.substr(b, e - b));
}

std::string NumberToText(int32_t n) { return std::to_string(n); }

// `value` is written only on success, so a caller's default survives a failed parse.
bool ParseNumber(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (text[0] == '-' || text[0] == '+') {
    neg = text[0] == '-';
    i = 1;
  }
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Checked at each digit, so a long run of digits cannot overflow `v`. One past the maximum is
    // let through for "-2147483648"; the test after the sign refuses it when positive.
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t TextToNumber(std::string_view text) {
  int32_t v = 0;
  return ParseNumber(text, v) ? v : 0;
}

}  // namespace morv
