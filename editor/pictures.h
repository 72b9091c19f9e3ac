// Pictures on the graphics screen: the chooser that steps through the
// pictures of a library, the display of the label's picture, and the drawing
// and text output they share.
#pragma once
#include <string>
#include <string_view>

#include "common/graphics/graphics_text.h"
#include "common/list/picture_library.h"

namespace morv {

struct PicturesState {
  // The picture the chooser read last; blank at start, kept for the run.
  PictureImage ChosenPicture{};
  int MaxX = 0;  // the graphics screen's largest x, for GraphTitle
};
PicturesState& Pictures();
void ResetPictures();

// False, after a message box with "Graphics Error. " and the reason, when
// the graphics screen cannot be shown.
bool StartGraphics();
void CloseGraphics();

// The text at (x, y) over a background bar as wide as 16 X's, which wipes
// what an earlier text left there.
void GraphText(int x, int y, int fg, int bg, std::string_view text, FontKind font, int size, bool shadow);
// The same, centred on the screen.
void GraphTitle(int y, int fg, int bg, std::string_view text, FontKind font, int size, bool shadow);
// 88 x 52 dots, black on white, the top left dot at (x + 8, y + 1).
void DrawPicture(int x, int y, const PictureImage& picture);

// Steps through the library's pictures from `start` until Enter and leaves
// the one accepted in ChosenPicture. False when the library or the graphics
// screen could not be opened (a message box said why); ChosenPicture is
// then as it was.
bool GraphicsChooser(const std::string& library, int x, int y, int start);
// The chooser's keys: the index after `key`, never below 0.
int ChooserStep(int index, int key, int last);

// One picture until a key is pressed.
void ShowGraphic(const PictureImage& picture);

// A library file that could not be read, in a message box.
void ShowLibraryProblem(const LibraryProblem& problem);

}  // namespace morv
