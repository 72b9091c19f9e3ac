// morvstep: converts a 7.x list into the 8.x list format.
#pragma once
#include <cstdint>
#include <string>

#include "common/list_file.h"
#include "convert/program.h"

namespace morv {

struct StepName {
  std::string shown;  // upper-cased, as the messages give it
  std::string path;   // the same name with folders kept as typed
};

// The list the arguments name: upper-cased, ".LST" appended unless the name
// holds it anywhere; "MORVEK.LST" without an argument.
StepName StepListName(const ProgramArgs& args);

// The 8.x record for one 7.x record: its fields as they stand (lengths cut to
// the fields' maxima), no picture, GraphicFlag 0.
LabelRecord StepRecord(const uint8_t* v7);

// The whole program; gives its exit code.
int RunStep(const ProgramArgs& args, ConsoleOut& out);

}  // namespace morv
