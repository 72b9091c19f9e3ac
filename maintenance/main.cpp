#include <cstdio>
#include <string>
#include <vector>

#include "maintenance/tidy_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (auto info = morv::InfoRequest(args)) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  return morv::Run(args);
}
