// What must happen outside the backend's own calls: a stop by signal puts the
// terminal back, and window size changes, job-control stops and continues
// reach the backend through a pipe it polls together with the keyboard.
#pragma once
#include <cstddef>
#include <string_view>

namespace morv {

// Saves the terminal's modes and installs the signal handlers: SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and the faults SIGSEGV, SIGBUS, SIGFPE, SIGILL
// and SIGABRT, and SIGTSTP (each unless it was ignored at start), SIGCONT
// and SIGWINCH.
bool InstallTerminalGuard();
void RemoveTerminalGuard();
// The bytes that take the terminal out of the program's mode, written before
// the saved modes are set again on a stop by signal.
void SetTerminalGuardRestore(std::string_view bytes);
// While the terminal is handed over (shell), there is nothing to put back
// and Ctrl-C and Ctrl-\ belong to the program in the foreground.
void SetTerminalGuardSuspended(bool suspended);

// Readable when a signal waits for the backend. Each Take says whether its
// signal came since it was last taken, and empties the pipe.
int SignalFd();
// The window size changed (SIGWINCH).
bool TakeWindowChange();
// A stop was asked for (SIGTSTP, Ctrl-Z at a shell with job control); the
// backend hands the terminal back and calls StopJobNow. While the terminal is
// handed over, the program stops at once.
bool TakeJobStop();
// The program went on after a stop (SIGCONT).
bool TakeContinue();
// SIGTSTP's own action: the program stops here until it is continued.
// Async-signal-safe.
void StopJobNow();

// Writes all of `bytes` to the terminal, waiting out interruptions and a
// terminal that takes nothing for the moment; false when it cannot.
// Async-signal-safe.
bool WriteToTerminal(const char* bytes, std::size_t size);

// The terminal has gone (read gives end of file): ends as on SIGHUP.
[[noreturn]] void TerminalLost();

}  // namespace morv
