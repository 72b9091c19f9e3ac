// How a program shows a wait for a lock another program holds, and lets its
// user give the wait up: the list layer waits, the program's screen (or
// standard error) shows it.
#pragma once
#include <string_view>

namespace morv {

struct LockWaitHooks {
  // The wait for the file `name` has lasted about half a second.
  void (*begin)(std::string_view name);
  // Asked again and again while the wait goes on: true gives it up.
  bool (*give_up)();
  // The wait that began is over, however it ended.
  void (*end)();
};

}  // namespace morv
