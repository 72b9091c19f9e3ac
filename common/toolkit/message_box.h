// Message boxes: a three-row window from column 38 - (length div 2) to
// 42 + (length div 2) at `row`, the text centred on its middle row and, when
// asked, "[ Press Any Key to Continue ]" centred on its bottom edge. Waits for
// one key, closes, returns the key.
#pragma once
#include <string_view>

namespace morv {

int MessageBox(int row, int fg, int bg, int style, std::string_view text, bool prompt);
// A text shorter than 31 characters is centred in 31; the prompt is always shown.
int MessageBoxWide(int row, int fg, int bg, int style, std::string_view text);

}  // namespace morv
