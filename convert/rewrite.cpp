/*
 * Gives the temporary list's absolute path, or its bare name when no path can be made.
 */
#include "convert/rewrite.h"

#include <filesystem>

#include "common/dos_files.h"

namespace morv {

std::string TempListLocation() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(ResolveDosName(kTempName), ec);
  return ec ? std::string(kTempName) : p.string();
}

}  // namespace morv
