// morvpic: picture libraries from images.
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "common/run_error.h"
#include "tools/pic/morvpic.h"

int main(int argc, char** argv) {
  int rc = morv::RunPic(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  // A failed flush need not set errno, so it is cleared first and EIO is reported if it stays 0.
  errno = 0;
  if (!std::cout.flush()) morv::RunError(errno ? errno : EIO, "write", "standard output");
  return rc;
}
