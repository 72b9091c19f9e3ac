#include "common/printer/lp_job.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/dos_files.h"
#include "common/output_file.h"

extern char** environ;

namespace morv {

int JobFileOf(std::string_view job) {
  int fd = AnonymousFile();
  if (fd < 0) return -1;
  // Read by lp from its start: the file's offset stays there.
  if (!WriteAt(fd, job.data(), job.size(), 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

namespace {

// The first line lp wrote to `fd`, trimmed; empty when it wrote nothing.
std::string FirstLine(int fd) {
  char buf[4096];
  ssize_t n = pread(fd, buf, sizeof buf, 0);
  std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

bool SubmitToLp(const std::string& lp, const std::string& queue, const std::vector<std::string>& options, int job,
                std::string& reason) {
  std::vector<std::string> args{lp};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // lp's "request id is ..." must not land on the editor's screen; what it
  // says on failure is kept for the message.
  const int said = AnonymousFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (said >= 0)
    posix_spawn_file_actions_adddup2(&actions, said, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, lp.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(job);
  int status = 0;
  while (rc == 0 && waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) rc = errno;
  }
  const bool taken = rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (rc != 0)
    reason = "cannot run " + lp + ": " + std::strerror(rc);
  else if (!taken)
    reason = said >= 0 ? FirstLine(said) : "";
  if (!taken && reason.empty()) reason = lp + " did not take the job";
  if (said >= 0) close(said);
  return taken;
}

}  // namespace morv
