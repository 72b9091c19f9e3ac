/*
 * Sorts a range of the shared table by name with a recursive quicksort, comparing bytes as
 * unsigned so that codes above 127 follow ASCII.
 */
#include "maintenance/sort_names.h"

#include <string>
#include <utility>

#include "maintenance/tidy_table.h"

namespace morv {

bool NameLess(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < n; ++k) {
    auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// Partition-exchange: the middle entry's name splits the range, the two
// parts are sorted in turn.
void SortNames(int l, int r) {
  auto& table = Tidy().TidyTable;
  int i = l, j = r;
  // A copy, because the swaps below may put another entry in the middle slot while its name is
  // still being compared against.
  const std::string pivot = table[(l + r) / 2].name;
  do {
    while (NameLess(table[i].name, pivot)) ++i;
    while (NameLess(pivot, table[j].name)) --j;
    if (i <= j) {
      if (i != j) std::swap(table[i], table[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (l < j) SortNames(l, j);
  if (i < r) SortNames(i, r);
}

}  // namespace morv
