// A label as the printer gets it: each line in the codes of its print mode,
// the label feed, and the rows of text printed beside a picture.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/list/list_file.h"

namespace morv {

// The printer codes around a line of each LineMode 1..4. Other modes (0 in
// records blanked by the maintenance tool) get none, as Normal.
std::string_view ModeOnCode(uint8_t mode);
std::string_view ModeOffCode(uint8_t mode);

// Line i (1..5) of a label in its mode's codes.
std::string PrintedLine(const LabelRecord& label, int i);
// ESC 02h and `next_label` line feeds (one for more than 80).
std::string LabelFeed(int next_label);

// The text beside a picture, by pass: lines 1..5 in rows 1, 3, 5, 8, 11.
using PrintRows = std::array<std::string, 13>;
PrintRows BuildPrintRows(const LabelRecord& label);
// The same into `rows`, whose strings keep their storage: a run of labels
// makes none of its own.
void BuildPrintRows(const LabelRecord& label, PrintRows& rows);

// A label without picture: five lines and the label feed. Esc at a printer
// message gives up only the string being sent.
void PrintLabelText(const LabelRecord& label, int next_label);

}  // namespace morv
