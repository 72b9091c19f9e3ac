// The wait for a lock another program holds, as the programs with a screen
// show it: a box over the screen naming the file, Esc giving the wait up.
#pragma once
#include "common/lock_wait.h"

namespace morv {

const LockWaitHooks& LockWaitBox();

}  // namespace morv
