// morvcsv: labels to and from CSV.
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "common/run_error.h"
#include "tools/csv/morvcsv.h"

int main(int argc, char** argv) {
  int rc = morv::RunCsv(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  // The CSV goes out through the stream's buffer: a write that failed shows here.
  errno = 0;
  if (!std::cout.flush()) morv::RunError(errno ? errno : EIO, "write", "standard output");
  return rc;
}
