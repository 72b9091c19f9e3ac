// Pick from a list: a framed list centred across the screen, its top row and
// visible rows from Kit().pick_top_row and Kit().pick_rows, its colours from
// Kit(). Ends on Enter, Esc or a key of Kit().pick_end_keys.
#pragma once
#include <span>
#include <string>

namespace morv {

struct PickResult {
  int index;  // highlighted entry, from 1
  int key;    // the key that ended the list
};

PickResult PickFromList(std::span<const std::string> entries);

}  // namespace morv
