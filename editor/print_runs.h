// The print commands: F5 prints the label in the editor once or a number of
// times, or every label of the list; F4 feeds one blank label.
#pragma once
#include <cstdint>

#include "common/printer/label_stream.h"

namespace morv {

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
