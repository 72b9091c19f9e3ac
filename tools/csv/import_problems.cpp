/*
 * Turns a list of problems into the lines of a report. ProblemReport groups them by KindOf, sorts
 * inside and then between the groups, and hands each group to Single or Several. The groups hold
 * pointers into the caller's vector, so nothing is copied. Several depends on the sorting done
 * before it.
 */
#include "tools/csv/import_problems.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace morv {
namespace {

constexpr std::size_t kRowsShown = 5;
constexpr std::size_t kColumnsShown = 5;  // of one row
constexpr std::size_t kKindsShown = 100;

std::string Count(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The key for grouping: problems without a kind of their own fall together when their texts are
// equal.
std::string KindOf(const Problem& p) { return p.kind.empty() ? p.text : p.kind; }

std::string Single(const Problem& p) {
  return "row " + std::to_string(p.row) + (p.column.empty() ? "" : (p.line ? ", " : ", column ") + p.column) + ": " +
         p.text;
}

// "KIND: 12 cells, in rows 3 (line2), 4 (line2, line3) and 7 more rows (HINT)".
std::string Several(const std::vector<const Problem*>& kind) {
  const Problem& first = *kind.front();
  const bool cells = !first.column.empty();
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  int count = 0;
  for (const Problem* p : kind) {
    count += p->count;
    // Looking at the last row alone is enough because the kind comes sorted; unsorted, a row could
    // be listed twice.
    if (rows.empty() || rows.back().first != p->row) rows.push_back({p->row, {}});
    std::vector<std::string>& columns = rows.back().second;
    if (!p->column.empty() && std::find(columns.begin(), columns.end(), p->column) == columns.end())
      columns.push_back(p->column);
  }
  // Whole-row problems are counted by distinct row: two in row 4 make one here, though the total
  // in ProblemReport counts both.
  if (!cells) count = static_cast<int>(rows.size());
  const std::string unit = first.line ? "line" : cells ? "cell" : "row";
  std::string line = KindOf(first) + ": " + Count(count, unit, unit + "s") +
                     (cells ? (rows.size() == 1 ? ", in row " : ", in rows ") : ": ");
  for (std::size_t r = 0; r < std::min(rows.size(), kRowsShown); ++r) {
    line += (r ? ", " : "") + std::to_string(rows[r].first);
    const std::vector<std::string>& columns = rows[r].second;
    if (columns.empty()) continue;
    line += " (";
    for (std::size_t c = 0; c < std::min(columns.size(), kColumnsShown); ++c) line += (c ? ", " : "") + columns[c];
    line += columns.size() > kColumnsShown ? ", ...)" : ")";
  }
  // With 12 rows, five are listed and "and 7 more rows" follows; for whole-row problems the word
  // is dropped, as the line has already named its unit.
  if (rows.size() > kRowsShown) line += " and " + std::to_string(rows.size() - kRowsShown) + " more" + (cells ? " rows" : "");
  if (!first.hint.empty()) line += " (" + first.hint + ")";
  return line;
}

}  // namespace

std::vector<std::string> ProblemReport(const std::vector<Problem>& problems) {
  // Each kind's problems in the order of their stage, row and column; the
  // kinds in the order of their first.
  std::vector<std::vector<const Problem*>> kinds;
  std::map<std::string, std::size_t> kind_at;
  for (const Problem& p : problems) {
    auto [at, fresh] = kind_at.emplace(KindOf(p), kinds.size());
    if (fresh) kinds.emplace_back();
    kinds[at->second].push_back(&p);
  }
  // A place of -1 puts a problem of the whole row before those of its cells.
  const auto before = [](const Problem* a, const Problem* b) {
    return std::tie(a->stage, a->row, a->place) < std::tie(b->stage, b->row, b->place);
  };
  for (std::vector<const Problem*>& kind : kinds) std::stable_sort(kind.begin(), kind.end(), before);
  // Has to follow the sorting inside the kinds: a[0] and b[0] must already be the earliest of
  // each.
  std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) { return before(a[0], b[0]); });
  std::vector<std::string> lines;
  std::set<int> rows;
  int total = 0;
  for (const std::vector<const Problem*>& kind : kinds) {
    for (const Problem* p : kind) {
      total += p->count;
      rows.insert(p->row);
    }
    // Kinds past the limit get no line, but their problems are already in total and rows.
    if (lines.size() < kKindsShown) lines.push_back(kind.size() == 1 ? Single(*kind[0]) : Several(kind));
  }
  if (kinds.size() > kKindsShown)
    lines.push_back(Count(static_cast<int>(kinds.size() - kKindsShown), "more kind", "more kinds") + " of problem");
  // A single Problem with a count of 3 is enough for this line, as total sums counts and not
  // entries.
  if (total > 1)
    lines.push_back(Count(total, "problem", "problems") +
                    (rows.size() == 1 ? " in row " + std::to_string(*rows.begin())
                                      : " in " + std::to_string(rows.size()) + " rows"));
  return lines;
}

}  // namespace morv
