/*
 * Cleans names for showing and comparing, and finds the known names nearest to a mistyped one. The
 * cleaning is layered: FoldedName lowers what TidyName gives, which in turn collapses the spaces
 * ShownText leaves for control characters. CloseNames folds both sides before it measures them,
 * yet returns the names as they were given.
 */
#include "common/sheets/sheet_names.h"

#include <algorithm>
#include <numeric>

namespace morv {
namespace {

// Letters put in, taken out or changed to make one text the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough: after round i, row[j] is the distance from the first i
  // bytes of `a` to the first j of `b`. `diagonal` saves the previous row's value at j - 1, which
  // has just been overwritten.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view LastWord(std::string_view s) {
  const std::size_t space = s.rfind(' ');
  return space == std::string_view::npos ? s : s.substr(space + 1);
}

}  // namespace

std::string ShownText(std::string_view text, char stand_in) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) ++i;
    shown += c < ' ' || c == 0x7F || c1 ? stand_in : text[i];
  }
  return shown;
}

std::string TidyName(std::string_view name) {
  std::string tidy;
  for (char c : ShownText(name, ' ')) {
    // Dropping a space after a space can still leave one at the end, which is removed after the
    // loop.
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy += c;
  }
  if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

std::string FoldedName(std::string_view name) {
  std::string folded = TidyName(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::vector<std::string> CloseNames(std::string_view wanted, const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 5;
  const std::string w = FoldedName(wanted);
  // A quarter of the length, from 1 to 3: "avery l7160" has 11 bytes, so 2 edits are allowed.
  const std::size_t allowed = std::clamp<std::size_t>(w.size() / 4, 1, 3);
  std::vector<std::pair<std::size_t, const std::string*>> close;
  for (const std::string& name : names) {
    const std::string n = FoldedName(name);
    // The whole name a letter or two off, or its part with another brand or none.
    const std::size_t score = std::min(EditDistance(w, n), EditDistance(LastWord(w), LastWord(n)) + 1);
    // A wanted "l7160" scores 1 against "Avery L7160": the last words are equal, and 1 is added
    // for matching on the part alone.
    if (score <= allowed) close.emplace_back(score, &name);
  }
  // Equal scores fall back to the folded name, so the order does not hang on that of `names`.
  std::sort(close.begin(), close.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : FoldedName(*a.second) < FoldedName(*b.second);
  });
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < close.size() && i < kShown; ++i) shown.push_back(*close[i].second);
  return shown;
}

}  // namespace morv
