// The run-time error stop: the terminal is put back first, then
// "Runtime error N" on its own line, a second line on stderr naming the
// operation, the file and the system's message, and exit code N.
#pragma once
#include <string>
#include <string_view>

namespace morv {

constexpr int kHeapOverflow = 203;

[[noreturn]] void RunError(int code, std::string_view operation, std::string_view file);

// Called before the report is written (the terminal backend restores the
// terminal here).
void SetRunErrorRestore(void (*restore)());

// In-process tests: RunError throws RunErrorStop instead of ending.
struct RunErrorStop {
  int code;
  std::string detail;
};
void SetRunErrorThrows(bool throws);

}  // namespace morv
