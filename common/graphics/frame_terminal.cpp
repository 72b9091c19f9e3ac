/*
 * Opens the terminal, installs it as the backend, then opens the graphics screen on it;
 * destruction undoes this in reverse, closing the graphics screen only if it had opened.
 */
#include "common/graphics/frame_terminal.h"

#include <cstdio>
#include <string>

#include "common/graphics/graphics_screen.h"

namespace morv {

FrameTerminal::FrameTerminal(std::string_view program) : terminal_(OpenTerminal(program)) {
  if (!terminal_) return;
  SetBackend(terminal_.get());
  std::string error;
  if (!OpenGraphicsScreen(error)) {
    // After the terminal is back, where the message stays readable.
    terminal_->Close();
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.c_str());
    return;
  }
  open_ = true;
}

FrameTerminal::~FrameTerminal() {
  if (open_) CloseGraphicsScreen();
  if (terminal_) terminal_->Close();
}

}  // namespace morv
