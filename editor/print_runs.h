// The print commands: F5 prints the label in the editor once or a number of
// times, or every label of the list; F4 feeds one blank label.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/list/list_file.h"

namespace morv {

// The printer codes around a line of each LineMode 1..4. Other modes (0 in
// records blanked by the maintenance tool) get none, as Normal.
std::string ModeOnCode(uint8_t mode);
std::string ModeOffCode(uint8_t mode);

// Line i (1..5) of a label in its mode's codes.
std::string PrintedLine(const LabelRecord& label, int i);
// ESC 02h and NextLabel line feeds.
std::string LabelFeed();

// The text beside a picture, by pass: lines 1..5 in rows 1, 3, 5, 8, 11.
using PrintRows = std::array<std::string, 13>;
PrintRows BuildPrintRows(const LabelRecord& label);

// The label in LabelBuffer without picture: five lines and the label feed.
void PrintLabelText();

// F5: the choice of Auto, Single, Multi or Exit. Leaves the last key at 13.
void PrintRun();
// F4.
void BlankLabel();

// The choices of PrintRun, each inside its open window.
void PrintAuto();
void PrintSingle(const PrintRows& rows);
void PrintMulti(const PrintRows& rows);
void PrintCopies(const PrintRows& rows, int16_t count);

}  // namespace morv
