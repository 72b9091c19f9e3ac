// The editor's command loop: the current line is edited in a field and the
// key that ends the field is the command.
#pragma once

namespace morv {

struct CommandLoopState {
  int CurrentLine = 1;  // 1 to 5, screen row 10 + line
};
CommandLoopState& Loop();
void ResetLoop();

// Runs until F10 is confirmed; closes the list file at the end.
void CommandLoop();

// Keys that end the line field.
void SetLineEndKeys();

}  // namespace morv
