/*
 * Collects the bytes of a print command in memory and runs lp on them when the command ends. Write
 * only appends, EndCommand calls Submit, and Submit puts the job in a temporary file and waits for
 * lp to exit. A failed job therefore shows at EndCommand and not at Write.
 */
#include "editor/printer/cups_channel.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "editor/printer/write_all.h"

extern char** environ;

namespace morv {
namespace {

// An unlinked temporary file holding the job, so lp reads it as its standard
// input and no pipe can break under us.
int JobFile(const std::string& job) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvek-job-XXXXXX").string();
  int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  unlink(tmpl.c_str());
  // Writing leaves the offset at the end of the file; without the seek lp would read an empty
  // input.
  if (WriteAll(fd, job) != job.size() || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::size_t CupsChannel::Write(std::string_view bytes) {
  if (!open_) return 0;
  job_.append(bytes);
  return bytes.size();
}

bool CupsChannel::EndCommand() {
  if (job_.empty()) return true;
  bool ok = Submit();
  job_.clear();
  if (!ok) open_ = false;
  return ok;
}

bool CupsChannel::Submit() {
  int job = JobFile(job_);
  if (job < 0) return false;
  std::vector<std::string> args{lp_};
  if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
  args.insert(args.end(), {"-o", "raw"});
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow after this.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // lp's "request id is ..." must not land on the editor's screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate does not inherit O_CLOEXEC, so lp keeps it while the original closes at exec.
  posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, lp_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(job);
  if (rc != 0) return false;
  int status = 0;
  // A signal can interrupt the wait while lp still runs, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace morv
