/*
 * Draws label pictures and captions into the graphics frame and runs the two screens that show
 * them. GraphicsChooser opens a library, then the graphics screen, and loops: read a picture, draw
 * it with its name, wait for a key, turn the key into the next index. ShowGraphic draws one given
 * picture the same way. StartGraphics must succeed before the drawing calls, and CloseGraphics
 * ends the session.
 */
#include "editor/pictures.h"

#include <array>

#include "common/graphics/graphics_screen.h"
#include "common/text/text.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {

PicturesState g_pictures;

// The widest a message box can be.
constexpr int kMessageMax = 74;

void Message(const std::string& text) {
  // The blanks are added before the cut to 74 characters, so a long message loses its end and the
  // closing blank, not the opening one.
  MessageBox(11, kWhite, kRed, 2, FirstChars(kMessageMax, " " + text + " "), true);
}

}  // namespace

PicturesState& Pictures() { return g_pictures; }
// MaxX goes back to 0 as well, so a title is centred again only after the next StartGraphics.
void ResetPictures() { g_pictures = PicturesState{}; }

void ShowLibraryProblem(const LibraryProblem& problem) { Message(problem.Text()); }

bool StartGraphics() {
  std::string error;
  if (!OpenGraphicsScreen(error)) {
    Message("Graphics Error. " + error);
    return false;
  }
  g_pictures.MaxX = GraphicsFrame().MaxX();
  return true;
}

void CloseGraphics() { CloseGraphicsScreen(); }

namespace {

void DrawGraphText(int x, int y, int fg, int bg, std::string_view text, TextStyle style, bool shadow, bool centred) {
  Framebuffer& frame = GraphicsFrame();
  const auto fore = static_cast<uint8_t>(fg), back = static_cast<uint8_t>(bg);
  // The first text is in the background colour, so with a shadow it shows only where it falls
  // outside the bar. At size 0 it lies 4 dots right and 3 down; at size 1, 3 and 2. The bar has to
  // come before the text in the foreground colour, or it would wipe it.
  if (shadow) DrawText(frame, x + 4 - style.size, y + 3 - style.size, text, style, back);
  else DrawText(frame, x, y, text, style, back);
  const PixelBox bar{x, y, x + TextWidth("XXXXXXXXXXXXXXXX", style) + 3, y + TextHeight(text, style) + 3};
  frame.Bar(bar.x1, bar.y1, bar.x2, bar.y2, back);
  DrawText(frame, x, y, text, style, fore);
  frame.KeepWords({x, y, std::string(text), fore, back, bar, centred});
}

}  // namespace

void GraphText(int x, int y, int fg, int bg, std::string_view text, FontKind font, int size, bool shadow) {
  DrawGraphText(x, y, fg, bg, text, {font, size}, shadow, false);
}

void GraphTitle(int y, int fg, int bg, std::string_view text, FontKind font, int size, bool shadow) {
  // The first half of the characters goes left of the centre, so with proportional fonts the
  // middle is by character count: for 23 characters, the width of the first 11 is taken off MaxX /
  // 2. A title too wide starts at 0.
  int x = g_pictures.MaxX / 2 - TextWidth(text.substr(0, text.size() / 2), {font, size});
  DrawGraphText(x < 0 ? 0 : x, y, fg, bg, text, {font, size}, shadow, true);
}

void DrawPicture(int x, int y, const PictureImage& picture) {
  // The eight dots of each byte value as colours, leftmost dot first.
  static const auto kDots = [] {
    // Built once, on the first call. A set bit is black: 0xC0 gives two black dots, then six
    // white.
    std::array<std::array<uint8_t, 8>, 256> dots{};
    for (int v = 0; v < 256; ++v)
      for (int b = 0; b < 8; ++b) dots[static_cast<std::size_t>(v)][static_cast<std::size_t>(b)] = v & (0x80 >> b) ? kBlack : kWhite;
    return dots;
  }();
  Framebuffer& frame = GraphicsFrame();
  std::array<uint8_t, kPictureWidth> row;
  for (int r = 0; r < kPictureHeight; ++r) {
    for (int j = 0; j < kPictureWidth / 8; ++j) {
      const auto& dots = kDots[picture[static_cast<std::size_t>(kPictureDotsOffset + kPictureWidth / 8 * r + j)]];
      std::copy(dots.begin(), dots.end(), row.begin() + 8 * j);
    }
    frame.SetRow(x + 8, y + 1 + r, row);
  }
  // Both corners are inside the picture: for x = 100 and y = 100 they are (108, 101) and (195,
  // 152).
  frame.KeepPicture({x + 8, y + 1, x + 8 + kPictureWidth - 1, y + kPictureHeight});
}

int ChooserStep(int index, int key, int last) {
  switch (key) {
    case kLeft: --index; break;
    case kRight: ++index; break;
    case kPgUp: index -= 10; break;
    case kPgDn: index += 10; break;
    case kHome: index = 0; break;
    case kEnd: index = last; break;
    default: break;
  }
  // Only the lower end is held here: PgUp from 4 gives -6, then 0. An index past the last picture
  // is returned as it is, and GraphicsChooser deals with it when Read fails.
  return index < 0 ? 0 : index;
}

bool GraphicsChooser(const std::string& library, int x, int y, int start) {
  PictureLibrary files(library);
  // Checked before StartGraphics, so a bad library is reported without the graphics screen being
  // opened.
  if (!files.ok()) {
    ShowLibraryProblem(files.problem());
    return false;
  }
  int last = files.NameCount() - 1;
  int index = start;
  if (!StartGraphics()) return false;
  GraphTitle(50, kYellow, kBlack, "MORVEK GRAPHICS CHOOSER", FontKind::kSansSerif, 1, false);
  GraphText(300, 100, kWhite, kBlack, "Press <- Last", FontKind::kBitmap, 0, false);
  GraphText(300, 120, kWhite, kBlack, "      -> Next", FontKind::kBitmap, 0, false);
  GraphText(300, 140, kWhite, kBlack, "[ENTER] when Graphic is OK", FontKind::kBitmap, 0, false);
  std::string name;
  int key;
  do {
    // Past either end the picture and name last read stay, and the index
    // steps back towards the last one readable: no wrap.
    if (!files.Read(index, g_pictures.ChosenPicture, name)) --index;
    GraphText(x, y + 60, kWhite, kBlack, name, FontKind::kSmall, 0, true);
    DrawPicture(x, y, g_pictures.ChosenPicture);
    key = ShowFrameAndReadKey();
    index = ChooserStep(index, key, last);
  } while (key != kEnter);
  CloseGraphics();
  return true;
}

void ShowGraphic(const PictureImage& picture) {
  const PictureImage shown = picture;
  if (!StartGraphics()) return;
  GraphText(100, 160, kWhite, kBlack, "Press any key to Return", FontKind::kSmall, 0, true);
  DrawPicture(100, 100, shown);
  ShowFrameAndReadKey();
  CloseGraphics();
}

}  // namespace morv
