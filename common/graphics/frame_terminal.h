// The terminal of a program that shows frames and nothing else (morvview,
// morvpic show): the terminal backend opened and installed with the
// graphics screen open on it, both closed again when this ends, the
// terminal as it was.
//
//   FrameTerminal terminal("morvview");
//   if (!terminal.ok()) return 1;       // it said why on stderr
//   GraphicsFrame() = Framebuffer(w, h); ... draw ...
//   int key = ShowFrameAndReadKey("caption");
#pragma once
#include <memory>
#include <string_view>

#include "common/platform/terminal_backend.h"

namespace morv {

class FrameTerminal {
 public:
  // Says why on stderr, after `program`, when it cannot open.
  explicit FrameTerminal(std::string_view program);
  ~FrameTerminal();
  FrameTerminal(const FrameTerminal&) = delete;
  FrameTerminal& operator=(const FrameTerminal&) = delete;

  bool ok() const { return open_; }

 private:
  std::unique_ptr<TerminalBackend> terminal_;
  bool open_ = false;
};

}  // namespace morv
