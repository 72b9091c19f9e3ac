// F8: the help window over the editor, until Esc.
#pragma once

namespace morv {

// Colours by ScreenMode: blue with a red title in COLOR, black otherwise.
void ShowHelp(int screen_mode);

}  // namespace morv
