/*
 * Switches the editor's graphic flag between 1 and 2 and shows the label's picture. Switching to 1
 * asks for a library and then runs GraphicsChooser, whose result travels through
 * Pictures().ChosenPicture into the label's own buffer. Both commands end with RestoreScreen, and
 * the toggle redraws the lines as well.
 */
#include "editor/picture_commands.h"

#include <algorithm>

#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "common/toolkit/windows.h"
#include "editor/edit_screen.h"
#include "editor/library_choice.h"
#include "editor/list_ops.h"
#include "editor/pictures.h"

namespace morv {
namespace {

// 2 -> 1, 1 -> 2, and any other value to 1.
void StepGraphicFlag() {
  int& flag = Editor().GraphicFlag;
  flag = flag + 1 > 2 ? 1 : flag + 1;
  ApplyGraphicMode(flag);
}

}  // namespace

void ToggleGraphicMode() {
  StepGraphicFlag();
  if (Editor().GraphicFlag == 1) {
    std::optional<std::string> library = ChooseLibrary();
    if (library && library->empty()) {
      MessageBox(14, kBlack, kLightGrey, 6, "No Graphic Libraries Exist", true);
      // The flag is 1 here, so this second step gives 2 and undoes the switch made at the top.
      StepGraphicFlag();
    } else if (library && GraphicsChooser(*library, 100, 100, LibraryChoice().PictureStart)) {
      const PictureImage& chosen = Pictures().ChosenPicture;
      std::copy(chosen.begin(), chosen.end(), List().LabelBuffer.Picture());
    } else {
      // Nothing could be chosen: the label stays as it was.
      StepGraphicFlag();
    }
  }
  RestoreScreen(1);
  ShowAllLines();
}

void ShowLabelPicture() {
  if (Editor().GraphicFlag == 1) {
    PictureImage picture;
    std::copy_n(List().LabelBuffer.Picture(), picture.size(), picture.begin());
    ShowGraphic(picture);
  }
  RestoreScreen(1);
}

}  // namespace morv
