// The terminal bytes that show a framebuffer in place of the text screen:
// kitty, iTerm2 or sixel images, or character symbols, all made by chafa.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/graphics/framebuffer.h"
#include "common/platform/backend.h"

namespace morv {

enum class ImageMode { kKitty, kIterm2, kSixel, kSymbols };
// The colours symbols are drawn in.
enum class SymbolColours { kDirect, k256, k16, k8 };

// "kitty", "iterm2", "sixel", "symbols".
std::optional<ImageMode> ImageModeNamed(std::string_view name);

// Pixel modes: the whole frame at its own size from the top row, centred,
// scaled down when the window is smaller (its last row stays free, so the
// image never scrolls). Symbols: the drawn part of the frame, scaled to fill the
// whole window. "" when chafa cannot make it.
std::string FrameBytes(const Framebuffer& frame, ImageMode mode, SymbolColours colours, const TerminalArea& area);

// `text` (code page 437, shown as its glyphs) in black on light grey on the
// window's last row, cut to its width.
std::string CaptionBytes(std::string_view text, const TerminalArea& area);

// What takes the image off the terminal again before the text comes back.
std::string_view ImageCleanup(ImageMode mode);

}  // namespace morv
