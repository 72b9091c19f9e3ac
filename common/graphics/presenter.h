// The terminal bytes that show a framebuffer in place of the text screen:
// kitty or iTerm2 images (made by chafa), sixel images, or character
// symbols with the frame's words as text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/framebuffer.h"
#include "common/platform/backend.h"
#include "common/platform/terminal_charset.h"

namespace morv {

enum class ImageMode { kKitty, kIterm2, kSixel, kSymbols };

// The largest image a terminal shows, as it says; 0 x 0 when it has not.
struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// How the terminal shows text: its character set and the colours of its
// cells (backend.h).
struct TextTerminal {
  const TerminalCharset& charset;
  ColourPlan colours;
};

// "kitty", "iterm2", "sixel", "symbols".
std::optional<ImageMode> ImageModeNamed(std::string_view name);

// Pixel modes: the frame from the top row, centred, at the largest whole
// factor that fits the window (its last row stays free, so the image never
// scrolls) and the terminal's `limit`, with the black border around what is
// drawn cut where only that fits (WholeScaled); every pixel keeps one of the
// frame's colours. A frame with words whose drawn part does not fit even at
// its own size goes out as symbols instead, its words readable; one without
// words is made smaller. Symbols: the frame's pictures (symbol_layout.h) as
// large as the window lets them be, in the characters and colours the
// terminal has (symbol_cells.h), and its words as text at their place. ""
// when chafa cannot make a kitty or iTerm2 image.
std::string FrameBytes(const Framebuffer& frame, ImageMode mode, const TerminalArea& area,
                       const TextTerminal& terminal, PixelSize limit = {});

// The frame at a whole factor for a room of `room_width` x `room_height`
// pixels: each pixel k x k times, the largest k at which its drawn part
// fits, and where the whole frame at k does not, cut to the room, centred
// on the frame where that keeps the drawn part, else on the drawn part (a
// window a few pixels short of k times the frame still gets k, without
// some of the black border); where not even the drawn part fits,
// the whole frame with each k x k block (the smallest k that fits) one pixel
// of the colour most of it has (on a tie, the one the frame has least of:
// lines and dots stay over their background).
Framebuffer WholeScaled(const Framebuffer& frame, int room_width, int room_height);

// `text` (code page 437) in black on light grey on the window's last row,
// cut to its width.
std::string CaptionBytes(std::string_view text, const TerminalArea& area, const TextTerminal& terminal);

// What takes the image off the terminal again before the text comes back.
std::string_view ImageCleanup(ImageMode mode);

}  // namespace morv
