// morvstep: converts a 7.x list into the 8.x list format.
#pragma once
#include <cstdint>
#include <string>

#include "common/list/list_file.h"
#include "convert/program.h"

namespace morv {

// The 8.x record for one 7.x record: its fields as they stand (lengths cut to
// the fields' maxima), no picture, GraphicFlag 0.
LabelRecord StepRecord(const uint8_t* v7);
// The same, made in `r`.
void StepRecordInto(const uint8_t* v7, LabelRecord& r);

// The whole program; gives its exit code.
int RunStep(const ProgramArgs& args, ConsoleOut& out);

}  // namespace morv
