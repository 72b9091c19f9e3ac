// What must happen outside the backend's own calls: a stop by signal puts the
// terminal back, and window size changes reach the backend through a pipe it
// polls together with the keyboard.
#pragma once
#include <cstddef>
#include <string_view>

namespace morv {

// Saves the terminal's modes and installs the signal handlers: SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and the faults SIGSEGV, SIGBUS, SIGFPE, SIGILL
// and SIGABRT (each unless it was ignored at start), and SIGWINCH.
bool InstallTerminalGuard();
void RemoveTerminalGuard();
// The bytes that take the terminal out of the program's mode, written before
// the saved modes are set again on a stop by signal.
void SetTerminalGuardRestore(std::string_view bytes);
// While the terminal is handed over (shell), there is nothing to put back
// and Ctrl-C and Ctrl-\ belong to the program in the foreground.
void SetTerminalGuardSuspended(bool suspended);

// Readable when the window size changed; TakeWindowChange empties it.
int WindowChangeFd();
bool TakeWindowChange();

// Writes all of `bytes` to the terminal, waiting out interruptions and a
// terminal that takes nothing for the moment; false when it cannot.
// Async-signal-safe.
bool WriteToTerminal(const char* bytes, std::size_t size);

// The terminal has gone (read gives end of file): ends as on SIGHUP.
[[noreturn]] void TerminalLost();

}  // namespace morv
