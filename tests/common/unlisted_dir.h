// Runs a test's body in a child process inside a directory it may enter and
// write but not list: as the user nobody where the test runs as root (root
// lists every directory), else as itself.
#pragma once
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/run_error.h"

namespace morv {

// `dir` lies in the test's scratch directory. The body's result (a run-time
// stop gives its number); -1 when the directory cannot be made unlistable
// for the child.
inline int RunInUnlistedDir(const std::filesystem::path& dir, const std::function<int()>& body) {
  const bool root = geteuid() == 0;
  const passwd* nobody = root ? getpwnam("nobody") : nullptr;
  if (root && !nobody) return -1;
  namespace fs = std::filesystem;
  if (root) {
    // The way in and the files are open to nobody.
    chmod(fs::absolute(dir).parent_path().c_str(), 0711);
    for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0666);
  }
  chmod(dir.c_str(), 0333);
  pid_t pid = fork();
  if (pid == 0) {
    if (root && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) _exit(255);
    if (chdir(dir.c_str()) != 0) _exit(254);
    SetRunErrorThrows(true);
    try {
      _exit(body());
    } catch (const RunErrorStop& e) {
      _exit(e.code);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  chmod(dir.c_str(), 0755);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace morv
