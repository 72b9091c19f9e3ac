// A benchmark runs in a fresh directory under the temporary directory,
// removed afterwards; the programs keep their cache (the text look's font
// remembered) in its folder `cache`, so that a run starts without one and
// leaves none in the user's.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace morv {

inline int RunInTempDir(int (*run)()) {
  std::string dir = (std::filesystem::temp_directory_path() / "morv-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  std::filesystem::current_path(dir);
  setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
  int rc = run();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return rc;
}

}  // namespace morv
