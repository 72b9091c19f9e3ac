#include "common/list/list_lock.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace morv {
namespace {

constexpr auto kShowWaitAfter = std::chrono::milliseconds(500);
constexpr int kLongestPauseMs = 20;

// No key to give the wait up with here: an interrupt ends the program.
void WriteWait(std::string_view name) {
  std::fprintf(stderr, "%.*s is in use by another program - waiting\n", static_cast<int>(name.size()), name.data());
  std::fflush(stderr);
}
bool NeverGiveUp() { return false; }
void NothingToEnd() {}

constexpr LockWaitHooks kStandardError{WriteWait, NeverGiveUp, NothingToEnd};
const LockWaitHooks* g_hooks = &kStandardError;

int SetLock(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // to the end, however long the file grows
  return fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 0 : errno;
}

}  // namespace

void SetLockWaitHooks(const LockWaitHooks* hooks) { g_hooks = hooks ? hooks : &kStandardError; }

// Tried again after a pause growing to 20 ms rather than waited for in the
// kernel (F_OFD_SETLKW), so that a key can give the wait up. An interrupted
// try (EINTR) is tried again like a refused one.
int LockWhole(int fd, LockKind kind, std::string_view name) {
  const short type = kind == LockKind::kShared ? F_RDLCK : F_WRLCK;
  const auto start = std::chrono::steady_clock::now();
  bool shown = false;
  int pause_ms = 1, result;
  for (;;) {
    result = SetLock(fd, type);
    if (result != EAGAIN && result != EACCES && result != EINTR) break;
    if (!shown && std::chrono::steady_clock::now() - start >= kShowWaitAfter) {
      g_hooks->begin(name);
      shown = true;
    }
    if (shown && g_hooks->give_up()) {
      result = ECANCELED;
      break;
    }
    poll(nullptr, 0, pause_ms);
    pause_ms = std::min(pause_ms * 2, kLongestPauseMs);
  }
  if (shown) g_hooks->end();
  return result;
}

int UnlockWhole(int fd) {
  int result;
  while ((result = SetLock(fd, F_UNLCK)) == EINTR) {
  }
  return result;
}

}  // namespace morv
