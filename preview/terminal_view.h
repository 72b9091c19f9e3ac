// morvview in the terminal: one label at a time with a status line below,
// keys to step, Esc to leave. The terminal is put back as it was.
#pragma once
#include <cstddef>
#include <string>

#include "preview/label_pages.h"

namespace morv {

// The label shown after `key`, from `current` of `count`; `count` to leave.
std::size_t StepLabel(int key, std::size_t current, std::size_t count);

// The exit code: 0, or 1 when standard input and output are not a terminal.
int ShowInTerminal(const Paper& paper, const LabelCuts& cuts, const std::string& name);

}  // namespace morv
