// The toolkit's state, all of it, in one call: what tests, fuzzers and a
// program's start begin from.
#pragma once

namespace morv {

// All of the toolkit as a new program finds it: the settings' defaults, the
// screen cleared, no windows or saved screens, no keys typed ahead.
void ResetToolkit();

}  // namespace morv
