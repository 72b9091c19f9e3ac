#include "common/graphics/graphics_screen.h"

#include <optional>

#include "common/platform/backend.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"

namespace morv {
namespace {

struct GraphicsScreen {
  std::optional<GraphicsChoice> choice;
  bool open = false;
  bool shown = false;        // an image is on the terminal
  TerminalArea shown_area;   // the window it was made for
  void (*program_idle)() = nullptr;
  // Made at the first opening: a program that shows no picture never
  // touches the memory of 640 x 480 pixels.
  Framebuffer frame{0, 0};
  std::string caption;  // of the frame shown
  // The largest sixel image the terminal said it shows, and the window it
  // said so for (xterm's answer follows the window).
  std::optional<PixelSize> limit;
  TerminalArea limit_area;
};
GraphicsScreen g_screen;

PixelSize SixelLimitFor(const TerminalArea& area) {
  if (g_screen.choice->mode != ImageMode::kSixel) return {};
  if (!g_screen.limit || g_screen.limit_area != area) {
    g_screen.limit = SixelLimit(TheBackend().GraphicsAttributes(kAttributesWaitMs)).value_or(PixelSize{});
    g_screen.limit_area = area;
  }
  return *g_screen.limit;
}

void Present() {
  TerminalArea area = TheBackend().Area();
  TerminalArea above = area;
  if (!g_screen.caption.empty()) --above.rows;
  const TextTerminal terminal{TheBackend().Charset(), TheBackend().Colours()};
  std::string bytes = FrameBytes(g_screen.frame, g_screen.choice->mode, above, terminal, SixelLimitFor(area));
  if (!g_screen.caption.empty()) bytes += CaptionBytes(g_screen.caption, area, terminal);
  TheBackend().ShowImage(bytes);
  g_screen.shown = true;
  g_screen.shown_area = area;
}

void IdleWhileShown() {
  if (g_screen.program_idle) g_screen.program_idle();
  if (g_screen.open && TheBackend().Area() != g_screen.shown_area) Present();
}

// The program's idle routine is put back however the key wait ends.
struct IdleSwap {
  IdleSwap() {
    g_screen.program_idle = Kit().idle;
    Kit().idle = IdleWhileShown;
  }
  ~IdleSwap() { Kit().idle = g_screen.program_idle; }
};

}  // namespace

bool OpenGraphicsScreen(std::string& error) {
  if (!g_screen.choice) g_screen.choice = ChooseGraphics();
  if (!g_screen.choice->ok) {
    error = g_screen.choice->error;
    return false;
  }
  // A frame of the usual size is cleared rather than made anew.
  if (g_screen.frame.width() == kGraphicsWidth && g_screen.frame.height() == kGraphicsHeight)
    g_screen.frame.Clear();
  else
    g_screen.frame = Framebuffer();
  g_screen.open = true;
  return true;
}

Framebuffer& GraphicsFrame() { return g_screen.frame; }

int ShowFrameAndReadKey(std::string_view caption) {
  g_screen.caption = caption;
  if (g_screen.open) Present();
  IdleSwap swap;
  return ReadKey();
}

void CloseGraphicsScreen() {
  if (g_screen.shown) TheBackend().EndImage(ImageCleanup(g_screen.choice->mode));
  g_screen.open = false;
  g_screen.shown = false;
}

const GraphicsChoice& GraphicsChoiceMade() {
  static const GraphicsChoice kNone;
  return g_screen.choice ? *g_screen.choice : kNone;
}

void ResetGraphicsScreen() {
  CloseGraphicsScreen();
  g_screen.choice.reset();
  g_screen.limit.reset();
}

}  // namespace morv
