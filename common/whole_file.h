// A file the user names (a CSV, an image) read into memory whole.
#pragma once
#include <string>

namespace morv {

// False, with "cannot open NAME: reason" or "cannot read NAME: reason" in
// `why`, when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why);

}  // namespace morv
