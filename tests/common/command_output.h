// Runs a shell command and gives what it wrote to standard output, and its
// exit status.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace morv {

struct CommandResult {
  std::string output;
  int status = -1;  // the exit code; -1 when it could not run or was killed
};

inline CommandResult RunShellCommand(const std::string& command) {
  CommandResult r;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int raw = pclose(p);
  if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  return r;
}

}  // namespace morv
