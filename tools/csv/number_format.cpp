#include "tools/csv/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/csv/columns.h"

namespace morv {
namespace {

constexpr std::size_t kLongestCode = 255;
constexpr int kMostDecimals = 30;  // as many as Excel shows

std::string ToChars(double value, std::chars_format format, int precision) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
  return std::string(text, end);
}

// The code's sections, split at the semicolons outside quotes and brackets.
std::vector<std::string_view> Sections(std::string_view code) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool quoted = false, bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\\' && !quoted) ++i;
    else if (c == '"') quoted = !quoted;
    else if (!quoted && c == '[') bracket = true;
    else if (!quoted && c == ']') bracket = false;
    else if (!quoted && !bracket && c == ';') {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(code.substr(start));
  return sections;
}

// A condition at a section's start, "[<=9999999]": whether the value meets
// it; sections without one meet any value.
bool Meets(std::string_view section, double value, bool& has_condition) {
  has_condition = false;
  if (section.size() < 3 || section[0] != '[' || (section[1] != '<' && section[1] != '>' && section[1] != '='))
    return true;
  const std::size_t end = section.find(']');
  if (end == std::string_view::npos) return true;
  std::string_view op = section.substr(1, section.find_first_not_of("<>=", 1) - 1);
  double limit = 0;
  const char* from = section.data() + 1 + op.size();
  if (std::from_chars(from, section.data() + end, limit).ec != std::errc()) return true;
  has_condition = true;
  if (op == "<") return value < limit;
  if (op == "<=") return value <= limit;
  if (op == ">") return value > limit;
  if (op == ">=") return value >= limit;
  if (op == "<>") return value != limit;
  return value == limit;
}

// The section a value is shown by, and whether its sign is the section's
// to show (a negative section shows the number without it).
std::string_view SectionFor(const std::vector<std::string_view>& s, double value, bool& sign_shown) {
  sign_shown = false;
  bool conditional = false;
  if (s.size() >= 2 && Meets(s[0], value, conditional) && conditional) return s[0];
  if (conditional) {
    if (s.size() >= 3 && Meets(s[1], value, conditional) && conditional) return s[1];
    sign_shown = s.size() == 2 || !conditional;
    return s.size() >= 3 ? s[2] : s[1];
  }
  if (value < 0 && s.size() >= 2) {
    sign_shown = true;
    return s[1];
  }
  if (value == 0 && s.size() >= 3) return s[2];
  return s[0];
}

struct Piece {
  enum Kind { kLiteral, kDigit, kPoint, kGeneral } kind;
  std::string text;  // a literal's text; a digit's placeholder: 0, # or ?
};

struct Parsed {
  std::vector<Piece> pieces;
  bool grouped = false;
  int percents = 0, thousands = 0;  // scaling: x100 each, /1000 each
  bool date = false, time = false, seconds = false;
  bool general = false;  // beyond what is read here: General
};

Parsed Parse(std::string_view section) {
  Parsed p;
  bool after_point = false;
  auto literal = [&](std::string_view t) {
    if (!p.pieces.empty() && p.pieces.back().kind == Piece::kLiteral) p.pieces.back().text += t;
    else p.pieces.push_back({Piece::kLiteral, std::string(t)});
  };
  auto digits_before = [&] {
    for (const Piece& piece : p.pieces)
      if (piece.kind == Piece::kDigit) return true;
    return false;
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    const char lower = static_cast<char>(c | 0x20);
    if (c == '"') {
      const std::size_t end = section.find('"', i + 1);
      literal(section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1));
      i = end == std::string_view::npos ? section.size() : end;
    } else if (c == '\\' || c == '_' || c == '*') {
      if (i + 1 < section.size()) literal(c == '\\' ? section.substr(i + 1, 1) : c == '_' ? " " : "");
      ++i;
    } else if (c == '[') {
      const std::size_t end = section.find(']', i);
      const std::string_view inside = section.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
      if (inside.starts_with('$')) literal(inside.substr(1, inside.find('-') - 1));  // a currency
      else if (!inside.empty() && (inside[0] | 0x20) == 'h') p.time = true;     // elapsed hours
      else if (!inside.empty() && (inside[0] | 0x20) == 'm') p.time = true;
      else if (!inside.empty() && (inside[0] | 0x20) == 's') p.time = p.seconds = true;
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '0' || c == '#' || c == '?') {
      p.pieces.push_back({Piece::kDigit, std::string(1, c)});
    } else if (c == '.' && !after_point && !p.date && !p.time) {
      after_point = true;
      p.pieces.push_back({Piece::kPoint, "."});
    } else if (c == ',') {
      // Between digits: thousands; after the last: the number in thousands.
      const bool digit_next = i + 1 < section.size() && (section[i + 1] == '0' || section[i + 1] == '#' ||
                                                         section[i + 1] == '?');
      if (digits_before() && digit_next && !after_point) p.grouped = true;
      else if (digits_before() && !after_point) ++p.thousands;
      else literal(",");
    } else if (c == '%') {
      ++p.percents;
      literal("%");
    } else if (LowerCase(section.substr(i, 7)) == "general") {
      p.pieces.push_back({Piece::kGeneral, ""});
      i += 6;
    } else if (lower == 'y' || lower == 'd') {
      p.date = true;
    } else if (lower == 'h') {
      p.time = true;
    } else if (lower == 's') {
      p.time = p.seconds = true;
    } else if (lower == 'm') {
      // Minutes after hours or before seconds ("h:mm", "mm:ss"), else the month.
      std::size_t end = i;
      while (end < section.size() && (section[end] | 0x20) == 'm') ++end;
      (p.time || (end < section.size() && section[end] == ':') ? p.time : p.date) = true;
      i = end - 1;
    } else if (lower == 'e' && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
      p.general = true;
    } else if (c == '/' && digits_before()) {
      p.general = true;
    } else if (c == '@') {
      p.general = true;
    } else if (lower == 'a' && (LowerCase(section.substr(i, 5)) == "am/pm" || LowerCase(section.substr(i, 3)) == "a/p")) {
      p.time = true;
      i += LowerCase(section.substr(i, 5)) == "am/pm" ? 4 : 2;
    } else {
      literal(section.substr(i, 1));
    }
  }
  return p;
}

// Days from 1970-01-01 to a date, and back (Howard Hinnant's algorithm).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

std::string TwoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string DateTime(double serial, const Parsed& p, bool date1904) {
  // Seconds are rounded as the office program rounds them for showing.
  const double whole_seconds = std::round(serial * 86400);
  if (!(std::fabs(whole_seconds) < 1e15)) return GeneralNumber(serial);
  const int64_t seconds = static_cast<int64_t>(whole_seconds);
  int64_t days = seconds / 86400, in_day = seconds % 86400;
  if (in_day < 0) in_day += 86400, --days;
  std::string text;
  if (p.date) {
    if (!date1904 && days == 60) {
      text = "1900-02-29";  // the day that never was, which Excel counts
    } else {
      // Day 0 is 1899-12-31 (1900-01-00 as Excel counts), and day 61 is
      // 1900-03-01: from there on 1899-12-30 plus the days. 1904: 1904-01-01.
      const int64_t from_1970 = date1904 ? days - 24107 : days - (days < 60 ? 25568 : 25569);
      int64_t y;
      unsigned m, d;
      CivilFromDays(from_1970, y, m, d);
      text = std::to_string(y) + "-" + TwoDigits(m) + "-" + TwoDigits(d);
    }
  }
  if (p.time || !p.date) {
    if (!text.empty()) text += " ";
    text += TwoDigits(in_day / 3600) + ":" + TwoDigits(in_day / 60 % 60);
    if (p.seconds) text += ":" + TwoDigits(in_day % 60);
  }
  return text;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Digits(double value, const Parsed& p, bool sign) {
  int decimals = 0, integer_zeros = 0;
  bool after_point = false;
  for (const Piece& piece : p.pieces) {
    if (piece.kind == Piece::kPoint) after_point = true;
    if (piece.kind != Piece::kDigit) continue;
    if (after_point) ++decimals;
    else if (piece.text == "0") ++integer_zeros;
  }
  double x = std::fabs(value) * std::pow(100.0, p.percents) / std::pow(1000.0, p.thousands);
  if (!(x < 1e300)) return GeneralNumber(value);
  const std::string fixed = ToChars(x, std::chars_format::fixed, std::min(decimals, kMostDecimals));
  const std::size_t point = fixed.find('.');
  std::string integer = fixed.substr(0, point), fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
  if (integer == "0") integer.clear();
  if (static_cast<int>(integer.size()) < integer_zeros)
    integer.insert(0, static_cast<std::size_t>(integer_zeros) - integer.size(), '0');
  if (p.grouped) integer = Grouped(integer);
  // The number shown is negative only where a digit is not zero.
  const bool negative = sign && value < 0 && fixed.find_first_of("123456789") != std::string::npos;

  // The integer's digits go into its placeholders from the right, the
  // leftmost taking all that are left; with thousands, into the first.
  std::vector<std::size_t> integer_places, fraction_places;
  after_point = false;
  for (std::size_t i = 0; i < p.pieces.size(); ++i) {
    if (p.pieces[i].kind == Piece::kPoint) after_point = true;
    if (p.pieces[i].kind == Piece::kDigit) (after_point ? fraction_places : integer_places).push_back(i);
  }
  std::vector<std::string> shown(p.pieces.size());
  if (p.grouped && !integer_places.empty()) {
    shown[integer_places.front()] = integer;
  } else {
    std::size_t left = integer.size();
    for (std::size_t k = integer_places.size(); k-- > 0;) {
      const std::size_t take = k == 0 ? left : std::min<std::size_t>(left, 1);
      shown[integer_places[k]] = take ? integer.substr(left - take, take)
                                      : p.pieces[integer_places[k]].text == "?" ? " " : "";
      left -= take;
    }
  }
  // Zeros at the fraction's end: shown by 0, a space by ?, nothing by #.
  bool trailing = true;
  for (std::size_t k = fraction_places.size(); k-- > 0;) {
    const char digit = k < fraction.size() ? fraction[k] : '0';
    const std::string& placeholder = p.pieces[fraction_places[k]].text;
    trailing = trailing && digit == '0' && placeholder != "0";
    shown[fraction_places[k]] = trailing ? (placeholder == "?" ? " " : "") : std::string(1, digit);
  }
  std::string text = negative ? "-" : "";
  for (std::size_t i = 0; i < p.pieces.size(); ++i) {
    const Piece& piece = p.pieces[i];
    if (piece.kind == Piece::kLiteral || piece.kind == Piece::kPoint) text += piece.text;
    else if (piece.kind == Piece::kGeneral) text += GeneralNumber(std::fabs(value));
    else text += shown[i];
  }
  return text;
}

}  // namespace

std::string GeneralNumber(double value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : value < 0 ? "-INF" : "INF";
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
  std::string text = ToChars(value, std::chars_format::general, 15);
  if (std::size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

std::string_view BuiltInFormat(int id) {
  switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 14: case 15: case 16: case 17: return "yyyy-mm-dd";
    case 18: case 20: return "h:mm";
    case 19: case 21: return "h:mm:ss";
    case 22: return "yyyy-mm-dd h:mm";
    case 37: case 38: return "#,##0;-#,##0";
    case 39: case 40: return "#,##0.00;-#,##0.00";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    default: return {};
  }
}

std::string FormatNumber(double value, std::string_view code, bool date1904) {
  // Excel's codes hold at most 255 characters: a longer one is no format
  // an office program made, and would cost its length for every cell.
  if (code.empty() || code.size() > kLongestCode || LowerCase(code) == "general" || !std::isfinite(value))
    return GeneralNumber(value);
  const std::vector<std::string_view> sections = Sections(code);
  bool sign_shown;
  std::string_view section = SectionFor(sections, value, sign_shown);
  const Parsed p = Parse(section);
  if (p.general) return GeneralNumber(value);
  if (p.date || p.time) return DateTime(value, p, date1904);
  return Digits(value, p, !sign_shown);
}

}  // namespace morv
