// Locks on list files, so that programs sharing a list (several morvek, a
// morvtidy, a morvcsv, on one machine or over NFS) never write over each
// other's labels: open-file-description locks on the whole file, advisory,
// shared while a program reads and exclusive while it writes or rewrites.
// Each open of a file has locks of its own, even within one process.
#pragma once
#include <string_view>

#include "common/lock_wait.h"

namespace morv {

enum class LockKind { kShared, kExclusive };

// The hooks of this program; without any, the wait is written to standard
// error and goes on until the lock comes.
void SetLockWaitHooks(const LockWaitHooks* hooks);

// Locks all of the open file `fd`, waiting while another program holds a
// lock that stands in the way; `name` is the file as the wait shows it. 0
// when locked; ECANCELED when the wait was given up; else the error of the
// lock (ENOLCK: the file system has no room for locks or takes none).
int LockWhole(int fd, LockKind kind, std::string_view name);

// 0, or the error when the lock could not be dropped.
int UnlockWhole(int fd);

}  // namespace morv
