// Alt-D: the command interpreter on the terminal, and back to the editor.
#pragma once
#include <string>

namespace morv {

// The interpreter: COMSPEC if set, else SHELL, else /bin/sh.
std::string Interpreter();
// The directory (ending in '/') where the program `name` is found: the first
// absolute directory of PATH that holds it (never the current directory);
// "/" when it is nowhere.
std::string FindInPathDir(const std::string& name);
// Runs `name` through the interpreter, or the interpreter itself for the
// user when `name` is found nowhere; the terminal is handed over meanwhile.
// A failed start shows ShowRunError.
void RunCommand(const std::string& name);
// The error box for a program-start error code, until a key.
void ShowRunError(int code);
// The text for a program-start error code.
std::string RunErrorText(int code);
// The program-start error code for a Linux errno (1 for those without one).
int StartErrorCode(int error);

}  // namespace morv
