// Holds every include of the tree to the layers' table, as each build does:
//   check_layers layers/layers.txt SOURCE_DIR
// Each fault on standard error, then exit status 1; 2 when the table itself
// cannot be used.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "layers/include_check.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: check_layers TABLE SOURCE_DIR\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  morv::LayerTable table;
  std::string error;
  if (!in || !morv::ParseLayerTable(text.str(), table, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
    return 2;
  }
  const auto faults = morv::CheckIncludes(table, argv[2]);
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  if (faults.empty()) return 0;
  std::fprintf(stderr, "%zu fault%s against the layers of %s\n", faults.size(), faults.size() == 1 ? "" : "s", argv[1]);
  return 1;
}
