// A file the user names (a CSV, a printer file) read into memory whole,
// through BoundedInput: never more than kLargestInput.
#pragma once
#include <string>

namespace morv {

// False, with "cannot open NAME: reason", "cannot read NAME: reason" or the
// refusal of a file too large in `why`, when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why);

}  // namespace morv
