// The background behind the editor and the screen left at exit.
#pragma once
#include <string>

namespace morv {

// Draws the background chosen by OverlayScreen and saves it as screen 5.
void ShowOverlay();
// The exit screen: colours and version text at a column and row.
void ShowThankYou(int col, int row, int title_fg, int frame_fg, int text_fg, int bg, const std::string& version);

}  // namespace morv
