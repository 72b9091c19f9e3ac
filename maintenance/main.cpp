// morvtidy: tags, deletes and sorts the labels of a list.
#include <cstdio>
#include <string>
#include <vector>

#include "common/platform/terminal_backend.h"
#include "common/toolkit/screen.h"
#include "maintenance/tidy_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (auto info = morv::InfoRequest(args)) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  auto terminal = morv::OpenTerminal("morvtidy");
  if (!terminal) return 1;
  morv::SetBackend(terminal.get());
  int code = morv::Run(args);
  // The banner and the last messages stay on the screen after the end.
  terminal->CloseKeeping(morv::TheScreen());
  return code;
}
