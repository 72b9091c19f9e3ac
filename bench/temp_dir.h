// A benchmark runs in a fresh directory under the temporary directory,
// removed afterwards.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace morv {

inline int RunInTempDir(int (*run)()) {
  std::string dir = (std::filesystem::temp_directory_path() / "morv-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  std::filesystem::current_path(dir);
  int rc = run();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return rc;
}

}  // namespace morv
