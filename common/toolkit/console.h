// Console output at the cursor, for the programs that write to standard
// output: text in the current text colours, advancing the cursor, a line end
// going to column 1 of the next row, the screen scrolling at the bottom.
#pragma once
#include <string_view>

namespace morv {

void ConWrite(std::string_view text);
void ConLineEnd();
void ConClearEol();
void SetTextColours(int fg, int bg);
// Low intensity: the bright bit of the text foreground cleared.
void LowVideo();

}  // namespace morv
