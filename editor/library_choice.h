// The first step of Alt-G: the picture library, picked from the *.SHP files
// here, and the picture the chooser starts from, picked from its names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morv {

// Rows of each pick list: library names, or "===== NONE =====" and picture
// names. Beyond it the first 500 are listed; the pictures after the 499th
// are reached in the chooser.
constexpr int kNameListSize = 500;
constexpr std::string_view kNoPictureRow = "===== NONE =====";

struct LibraryChoiceState {
  int PictureStart = 0;  // -1 for "===== NONE =====", else a picture number
};
LibraryChoiceState& LibraryChoice();
void ResetLibraryChoice();

// The library picked, "" when there is none here; nullopt when the
// directory or the library's .SDR cannot be read (a message box said why).
// Sets PictureStart.
std::optional<std::string> ChooseLibrary();

}  // namespace morv
