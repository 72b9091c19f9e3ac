#include "editor/setup_screen.h"

namespace morv {

// The settings screen itself is not built yet: the stored settings are kept.
void SetupScreen() {}

}  // namespace morv
