// Steps of a morvek session under tmux that several tests take.
#pragma once
#include <string>

#include "tests/terminal/tmux_session.h"

namespace morv {

// F9, S and the name: the label is saved.
inline ::testing::AssertionResult SaveLabel(TmuxSession& tmux, const std::string& name) {
  tmux.Keys({"F9"});
  if (auto r = tmux.WaitFor("[S]ave Or [L]oad"); !r) return r;
  tmux.Type("s");
  if (auto r = tmux.WaitFor("Name Of Label:"); !r) return r;
  tmux.Type(name);
  tmux.Keys({"Enter"});
  return tmux.WaitFor("Name Of Label:", 5000, false);
}

// F10 and Y, then the shell's "exit code 0" after morvek (the session's
// command echoes it).
inline ::testing::AssertionResult QuitMorvek(TmuxSession& tmux) {
  tmux.Keys({"F10"});
  if (auto r = tmux.WaitFor("Are you Sure ?"); !r) return r;
  tmux.Type("Y");
  return tmux.WaitFor("exit code 0");
}

}  // namespace morv
