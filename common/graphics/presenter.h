// The terminal bytes that show a framebuffer in place of the text screen:
// kitty, iTerm2 or sixel images, or character symbols, all made by chafa.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/framebuffer.h"
#include "common/platform/backend.h"
#include "common/platform/terminal_charset.h"

namespace morv {

enum class ImageMode { kKitty, kIterm2, kSixel, kSymbols };
// The colours symbols are drawn in.
enum class SymbolColours { kDirect, k256, k16, k8 };
// The characters symbols are drawn with: blocks, halves and quarters
// (UTF-8), or ASCII where the terminal's set has no such characters.
enum class SymbolSet { kBlocks, kAscii };

// "kitty", "iterm2", "sixel", "symbols".
std::optional<ImageMode> ImageModeNamed(std::string_view name);

// Pixel modes: the whole frame from the top row, centred, at the largest
// whole factor that fits the window (its last row stays free, so the image
// never scrolls), or made smaller by a whole factor when it does not fit;
// every pixel keeps one of the frame's colours. Symbols: the drawn part of
// the frame, scaled to fill the whole window. "" when chafa cannot make it.
std::string FrameBytes(const Framebuffer& frame, ImageMode mode, SymbolColours colours, const TerminalArea& area,
                       SymbolSet symbols = SymbolSet::kBlocks);

// The frame at a whole factor for a room of `room_width` x `room_height`
// pixels: each pixel k x k times, the largest k that fits; where the frame is
// larger than the room, each k x k block (the smallest k that fits) one
// pixel of the colour most of it has (on a tie, the one the frame has
// least of: lines and dots stay over their background).
Framebuffer WholeScaled(const Framebuffer& frame, int room_width, int room_height);

// `text` (code page 437, shown as its glyphs in `charset`) in black on light
// grey on the window's last row, cut to its width.
std::string CaptionBytes(std::string_view text, const TerminalArea& area, const TerminalCharset& charset);

// What takes the image off the terminal again before the text comes back.
std::string_view ImageCleanup(ImageMode mode);

}  // namespace morv
