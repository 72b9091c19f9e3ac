// The installed programs, as packaging/CMakeLists.txt lists them.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace morv {

inline std::vector<std::string> InstalledPrograms() {
  std::vector<std::string> programs;
  std::istringstream list(MORV_PROGRAMS);
  for (std::string p; list >> p;) programs.push_back(p);
  return programs;
}

}  // namespace morv
