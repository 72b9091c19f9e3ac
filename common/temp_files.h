// The temporary files of this program's rewrites while they are being
// written: removed when the program stops on an error, ends, or is ended by
// a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT), so none is left behind. A
// crash may still leave one; the next run of the same program writes over it.
#pragma once
#include <signal.h>

#include <string>

namespace morv {

// From now on `path` goes when the program ends.
void AddTempFile(const std::string& path);
// It is no longer a temporary file (renamed into place, or left on purpose).
void DropTempFile(const std::string& path);

// While one lives, the signals that end the program wait: what is done
// meanwhile (a file created and made a temporary file, an update written
// into a file) is whole when one comes. Held only for moments of work,
// never across a wait.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace morv
