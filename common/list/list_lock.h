// Locks on list files, so that programs sharing a list (several morvek, a
// morvtidy, a morvcsv, on one machine or over NFS) never write over each
// other's labels: open-file-description locks on the whole file, advisory,
// shared while a program reads and exclusive while it writes or rewrites.
// Each open of a file has locks of its own, even within one process.
#pragma once
#include <string>
#include <string_view>

namespace morv {

enum class LockKind { kShared, kExclusive };

// How a program shows a wait for a lock another program holds, and lets its
// user give the wait up.
struct LockWaitHooks {
  // The wait for the file `name` has lasted about half a second.
  void (*begin)(std::string_view name);
  // Asked again and again while the wait goes on: true gives it up.
  bool (*give_up)();
  // The wait that began is over, however it ended.
  void (*end)();
};

// The hooks of this program; without any, the wait is written to standard
// error and goes on until the lock comes.
void SetLockWaitHooks(const LockWaitHooks* hooks);

// "NAME is in use by another program - waiting (Esc gives up)", as a
// program with a keyboard shows the wait.
std::string InUseText(std::string_view name);

// Locks all of the open file `fd`, waiting while another program holds a
// lock that stands in the way; `name` is the file as the wait shows it. 0
// when locked; ECANCELED when the wait was given up; else the error of the
// lock (ENOLCK: the file system has no room for locks or takes none).
int LockWhole(int fd, LockKind kind, std::string_view name);

// 0, or the error when the lock could not be dropped.
int UnlockWhole(int fd);

}  // namespace morv
