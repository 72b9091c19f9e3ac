// The background behind the editor (none, the ANSI picture MORVEK.ANS, or
// the shade) and the thank-you screen left at exit.
#pragma once
#include <string>

namespace morv {

constexpr const char* kOverlayFile = "MORVEK.ANS";

struct OverlayState {
  bool Drawn = false;  // a background was drawn: it stays after the end
};
OverlayState& Overlay();
void ResetOverlay();

// Draws the background chosen by OverlayScreen and saves it as screen 5.
void ShowOverlay();
// Draws an ANSI picture file up to its first Ctrl-Z, a row at a time; a key
// pressed meanwhile stops it and is dropped.
void ShowAnsiFile(const std::string& name);
// The exit screen at a column and row: the title, the request and the
// contact's name and address, each in its colour on `bg`.
void ShowThankYou(int col, int row, int title_fg, int text_fg, int contact_fg, int bg, const std::string& program);

}  // namespace morv
