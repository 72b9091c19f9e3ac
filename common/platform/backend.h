// What the toolkit draws on and reads keys from. The terminal backend shows
// the cell buffer through ncursesw; the headless backend keeps it for tests.
#pragma once
#include <cstdint>

namespace morv {

class ScreenBuffer;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the buffer (only changed cells need to go out) and its cursor.
  virtual void Present(const ScreenBuffer& screen) = 0;
  // Waits up to `timeout_ms` for a key; returns its KeyCode (a typed
  // character as TypedChar), or -1.
  virtual int WaitKey(int timeout_ms) = 0;
  // A key has been typed (ahead) and not read yet.
  virtual bool KeyWaiting() = 0;
  // Pauses so a person sees an animation step; headless does nothing.
  virtual void Delay(int ms) = 0;
  // 8 (VGA colour) when colours can be shown, 7 otherwise.
  virtual int DisplayCode() const = 0;
  // Whether ANSI pictures can be shown: the toolkit interprets them itself,
  // so on every real terminal they can.
  virtual bool AnsiLoaded() const { return true; }
  // Hands the terminal back in its normal mode (shell, exit) and takes it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

// The backend in use; the program installs one at start.
Backend& TheBackend();
void SetBackend(Backend* backend);

}  // namespace morv
