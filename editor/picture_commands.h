// The editor's picture commands: Alt-G switches graphic mode and, switching
// it on, has a picture chosen for the label; Ctrl-G shows the label's picture.
#pragma once

namespace morv {

void ToggleGraphicMode();
void ShowLabelPicture();

}  // namespace morv
