// Input fields. The prompt is written at (col, row) in the prompt colours and
// the field follows it (moved left if it would pass column 80); box style 0
// draws no box. Each field leaves its ending key in Kit().last_key
// (Backspace as 96) and ends on Enter, on a key of Kit().end_keys, or when a
// key other than Left leaves the cursor on the last character of the text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// Characters 32 to 255.
std::string FieldText(int col, int row, int width, std::string_view prompt, int box_style,
                      std::string_view initial);
// Letters upper-cased as typed and in the initial text.
std::string FieldUpper(int col, int row, int width, std::string_view prompt, int box_style,
                       std::string_view initial);
// One position, Y or N; asked until Enter, Y or N.
bool FieldYesNo(int col, int row, std::string_view prompt, int box_style, bool initial);
// Digits and a sign in the first position; an empty field keeps `initial`;
// invalid or out-of-range input shows its message and is edited again.
int32_t FieldNumber(int col, int row, int width, std::string_view prompt, int box_style,
                    int32_t initial, int32_t min, int32_t max);
// Space-separated words ('_' shows as a space); returns the chosen word's
// number from 1.
int FieldChoose(int col, int row, std::string_view prompt, std::string_view words, int initial);

}  // namespace morv
