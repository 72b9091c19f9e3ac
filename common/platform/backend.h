// What the toolkit draws on and reads keys from. The terminal backend shows
// the cell buffer through ncursesw; the headless backend keeps it for tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/terminal_colours.h"

namespace morv {

class ScreenBuffer;
class TerminalCharset;

// The terminal window: its size in cells and, where the terminal tells, the
// pixels of one cell (0 when it does not).
struct TerminalArea {
  int cols = 80, rows = 25;
  int cell_width = 0, cell_height = 0;
  // Counts the times the terminal was given back and taken again (a stop
  // by Ctrl-Z): what went out past the cells, an image, must go out again.
  int retaken = 0;
  bool operator==(const TerminalArea&) const = default;
};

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
  // Pauses so a person sees an animation step, less when a key comes
  // meanwhile (it stays unread); headless does nothing.
  virtual void Delay(int ms) = 0;
  // 8 (VGA colour) when colours can be shown, 7 otherwise.
  virtual int DisplayCode() const = 0;
  // Whether ANSI pictures can be shown: the toolkit interprets them itself,
  // so on every real terminal they can.
  virtual bool AnsiLoaded() const { return true; }
  // Hands the terminal back in its normal mode (a stop) and takes it again.
  // Input not read yet is dropped first: it was typed for the program.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Suspend for another program (the shell): the screen cleared, `notice`
  // (code page 437) on its first row and the cursor on the next.
  virtual void HandOver(std::string_view notice) = 0;
  // How code page 437 text reaches the terminal; UTF-8 unless the terminal's
  // locale has another set.
  virtual const TerminalCharset& Charset() const;
  // How its cells show the VGA colours.
  virtual ColourPlan Colours() const { return {ColourMode::kAnsi16, true}; }

  // Pictures in pixels (common/graphics). The window's size now.
  virtual TerminalArea Area() { return {}; }
  // The parameters of the terminal's answer to the primary device
  // attributes query ("?63;1;4"), "" when none came within `timeout_ms`.
  // Keys typed meanwhile are kept for WaitKey.
  virtual std::string DeviceAttributes(int timeout_ms) {
    (void)timeout_ms;
    return "";
  }
  // The parameters of its answer to xterm's graphics attributes query for
  // the largest sixel image it shows now (CSI ? 2 ; 1 ; 0 S), "" when none
  // came before its answer to a device attributes query sent behind it.
  virtual std::string GraphicsAttributes(int timeout_ms) {
    (void)timeout_ms;
    return "";
  }
  // Writes image bytes past the cell buffer; until EndImage the buffer stays
  // off the terminal. EndImage writes `cleanup` and repaints the whole
  // buffer.
  virtual void ShowImage(std::string_view bytes) { (void)bytes; }
  virtual void EndImage(std::string_view cleanup) { (void)cleanup; }
};

// The backend in use; the program installs one at start.
Backend& TheBackend();
void SetBackend(Backend* backend);

}  // namespace morv
