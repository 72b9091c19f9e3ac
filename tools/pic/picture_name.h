// The name a picture gets in NAME.SDR: 16 characters of code page 437,
// padded with spaces. Names are given in UTF-8 (the command line).
#pragma once
#include <string>
#include <string_view>

#include "common/list/picture_library.h"

namespace morv {

// False, with why in `reason`, for a name that is empty, longer than 16
// characters, not UTF-8, or holds a character code page 437 lacks or a
// control character (codes below 32: morvek does not list a name that
// begins with one).
bool PictureNameOf(std::string_view utf8, PictureNameRecord& record, std::string& reason);

// The name an image file gives its picture: its file name without the
// directory and the extension, cut to 16 characters.
std::string NameFromFile(std::string_view path);
// The first 16 characters of a UTF-8 text (all of it when it is no UTF-8):
// the name a code's text gives its picture.
std::string FirstNameCharacters(std::string_view utf8);

// The name's code page 437 text without its trailing spaces.
std::string TrimmedName(const PictureNameRecord& record);
// The same as UTF-8 for a message, control codes as their glyphs.
std::string ShownName(const PictureNameRecord& record);

}  // namespace morv
