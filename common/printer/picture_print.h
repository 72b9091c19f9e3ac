// A label with its picture: 13 bit-image passes of four dot rows each at
// 4/72 inch, the text rows printed on their passes to the right of it.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "common/list/list_file.h"
#include "common/list/picture_library.h"
#include "common/printer/label_stream.h"

namespace morv {

// One column byte for each dot column of the picture.
constexpr int kPassColumns = kPictureWidth;

// The column bytes of pass `pass`, dot columns 0..87: the dots of rows
// 4 pass .. 4 pass + 3 in bits 3..0.
std::array<char, kPassColumns> PassColumns(std::span<const uint8_t, kPictureSize> picture, int pass);

// Sends `copies` labels (at least 1); `feed` line feeds after each, then the
// 1/6-inch line spacing back. Stops at once when the user gives up at a
// printer message, and the printer is owed what makes it read the next
// command as text at 1/6 inch (the rest of a bit image as blank columns).
void PrintPicture(std::span<const uint8_t, kPictureSize> picture, const PrintRows& rows, int16_t copies, int feed);

}  // namespace morv
