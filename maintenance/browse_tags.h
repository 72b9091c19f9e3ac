// The tagging browser: a column of twelve names with a cursor bar, the five
// lines of the label under the cursor, Space to tag.
#pragma once
#include <cstdint>

namespace morv {

constexpr int kFirstNameRow = 3;
constexpr int kLastNameRow = 14;
constexpr int kMaxTop = 987;  // positions reach 999, never entry 1000

struct BrowseState {
  int16_t top = 0;  // entries scrolled off above the column
  int16_t row = kFirstNameRow;
  int last_key = 0;  // Enter or Esc once the browser has ended
};

BrowseState& Browse();
void ResetBrowse();

// Runs until Enter or Esc, tagging entries of the table on Space.
void BrowseTags();

}  // namespace morv
