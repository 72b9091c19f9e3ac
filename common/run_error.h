// The run-time error stop: the terminal is put back first, then
// "Runtime error N" on its own line, a second line on stderr naming the
// operation, the file and the system's message, and exit code N.
#pragma once
#include <string>
#include <string_view>

namespace morv {

constexpr int kHeapOverflow = 203;

[[noreturn]] void RunError(int code, std::string_view operation, std::string_view file);

// A refusal that ends the program (a list that is not a file, a list in use
// and the wait given up ...): the terminal put back, `message` on its own
// line on standard error, exit code `code`.
[[noreturn]] void StopWithMessage(std::string_view message, int code = 1);

// Called before the report is written (the terminal backend restores the
// terminal here).
void SetRunErrorRestore(void (*restore)());

// In-process tests: RunError and StopWithMessage throw RunErrorStop instead
// of ending.
struct RunErrorStop {
  int code;
  std::string detail;
};
void SetRunErrorThrows(bool throws);

// While one lives, RunError and StopWithMessage throw RunErrorStop: for a
// program that ends the one command a failure met, not itself.
class RunErrorsThrow {
 public:
  RunErrorsThrow();
  ~RunErrorsThrow();
  RunErrorsThrow(const RunErrorsThrow&) = delete;
  RunErrorsThrow& operator=(const RunErrorsThrow&) = delete;

 private:
  bool before_;
};

}  // namespace morv
