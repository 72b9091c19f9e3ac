// The real terminal: the 80x25 cell buffer shown through ncursesw in the
// alternate screen, keys read as raw bytes and decoded by KeyDecoder.
//
//   auto terminal = morv::OpenTerminal("morvek");  // nullptr: it said why on stderr
//   if (!terminal) return 1;
//   auto speaker = morv::OpenSpeaker();     // common/platform/alsa_speaker.h
//   morv::SetBackend(terminal.get());
//   morv::SetSpeaker(speaker.get());
//   ... run the program ...
//   terminal->CloseKeeping(morv::TheScreen());  // the exit screen stays visible
//   // or terminal->Close();                    // the terminal as it was before
//
// Closing (or destroying) the backend uninstalls it from SetBackend. A
// run-time error stop, a stop or fault by signal (terminal_guard.h) and
// exit() without closing all put the terminal back as it was before the
// program started.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/key_decoder.h"
#include "common/platform/terminal_charset.h"
#include "common/platform/terminal_colours.h"
#include "common/text/screen_grid.h"

struct screen;  // curses' SCREEN

namespace morv {

class TerminalBackend : public Backend {
 public:
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenBuffer& screen) override;
  int WaitKey(int timeout_ms) override;
  bool KeyWaiting() override;
  void Delay(int ms) override;
  int DisplayCode() const override { return colours_.mode == ColourMode::kMono ? 7 : 8; }
  void Suspend() override;
  void Resume() override;
  void HandOver(std::string_view notice) override;
  const TerminalCharset& Charset() const override { return charset_; }
  ColourPlan Colours() const override { return colours_; }
  // Pictures: terminal_image.cpp.
  TerminalArea Area() override;
  std::string DeviceAttributes(int timeout_ms) override;
  std::string GraphicsAttributes(int timeout_ms) override;
  void ShowImage(std::string_view bytes) override;
  void EndImage(std::string_view cleanup) override;

  // Leaves the alternate screen: the user's screen from before the start
  // comes back.
  void Close();
  // The same, with the cursor where `screen` has it.
  void CloseWithCursor(const ScreenBuffer& screen);
  // Leaves the alternate screen and writes `screen` onto the normal screen,
  // the cursor where `screen` has it.
  void CloseKeeping(const ScreenBuffer& screen);

 private:
  friend std::unique_ptr<TerminalBackend> OpenTerminal(std::string_view program);
  TerminalBackend() = default;
  bool Start();
  void SetUpColours();
  // The VGA values into the terminal's 16 colours, where it can take them.
  void SetPalette();
  void DrawCell(int col, int row, const Cell& cell);
  // Sends the cells of latest_ that differ from shown_ (all when !shown_valid_).
  void Update();
  void Repaint();
  // Takes the signals that came: a stop (the terminal handed back until the
  // program is continued), a continue, a window size change. True when the
  // whole screen must go out again.
  bool TakeSignals();
  bool TooSmall() const;
  void ShowSizeMessage();
  void WaitForSize();
  void DiscardInput();
  bool ReadInput();
  // Writes `query` and waits up to `timeout_ms` for the answer to the
  // device attributes query that ends it.
  std::optional<std::string> Ask(std::string_view query, int timeout_ms);
  // `keep`: the cells stay on the normal screen; `cursor`: only the cursor goes there.
  void Leave(const ScreenBuffer* keep, const ScreenBuffer* cursor);
  // The colour pair `pair` given to the terminal, unless it has been.
  void MakePair(int pair);

  ::screen* screen_ = nullptr;
  bool open_ = false, suspended_ = false, resize_pending_ = false;
  bool image_shown_ = false;  // an image covers the window: no cell goes out
  int retaken_ = 0;           // TerminalArea::retaken
  ColourPlan colours_;
  // The colour pairs given to the terminal so far: each at its first cell,
  // a screen having a few of the hundreds there are.
  std::vector<bool> pair_made_;
  TerminalCharset charset_;
  KeyDecoder decoder_;
  long last_byte_ms_ = 0;
  ScreenBuffer latest_;  // the last buffer given to Present
  ScreenBuffer shown_;   // what the terminal shows
  bool shown_valid_ = false;
  int cursor_sent_ = -1;  // the CursorShape sent last; -1 none yet
  std::string enter_bytes_, leave_bytes_;
};

// Starts the terminal backend on standard input and output. When it cannot
// (they are not a terminal, the terminal type is not set or not known, or it
// cannot place the cursor), it says why on stderr after `program` and gives
// nullptr.
std::unique_ptr<TerminalBackend> OpenTerminal(std::string_view program);

}  // namespace morv
