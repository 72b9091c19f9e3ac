// The graphics screen: a framebuffer that takes the place of the text screen
// in the terminal while it is open. How the terminal shows it is chosen the
// first time it opens (graphics_mode.h) and kept for the run.
//
//   std::string error;
//   if (!OpenGraphicsScreen(error)) { ... say why ...; return; }
//   DrawText(GraphicsFrame(), 100, 100, "Hello", {FontKind::kSansSerif, 1}, 14);
//   int key = ShowFrameAndReadKey();   // the frame goes out, then a key
//   CloseGraphicsScreen();             // the text screen comes back whole
#pragma once
#include <string>
#include <string_view>

#include "common/graphics/framebuffer.h"
#include "common/graphics/graphics_mode.h"

namespace morv {

// A blank frame of 640 x 480; false, with the reason, when the terminal
// cannot show it.
bool OpenGraphicsScreen(std::string& error);
// The frame; while the screen is open a program may give it another size
// (GraphicsFrame() = Framebuffer(w, h)).
Framebuffer& GraphicsFrame();
// Shows the frame as drawn so far, then reads a key with the toolkit's read
// key (idle routine and click as ever); the frame is shown again when the
// window changes size meanwhile. With a `caption` (code page 437) the frame
// takes the window above its last row, and the caption stands on that row.
int ShowFrameAndReadKey(std::string_view caption = {});
void CloseGraphicsScreen();

// The choice made at the first opening (tests).
const GraphicsChoice& GraphicsChoiceMade();
// Forgets the choice and closes (tests).
void ResetGraphicsScreen();

}  // namespace morv
