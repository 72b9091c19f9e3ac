// The setup screen shown at a first start or with "/S".
#pragma once

namespace morv {

// Returns when the user is done with the settings.
void SetupScreen();

}  // namespace morv
