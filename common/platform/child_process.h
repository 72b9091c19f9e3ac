// Programs started on the terminal the way a shell starts a job: in a
// process group of their own that has the terminal while they run, so that
// Ctrl-C and Ctrl-Z reach them and not the program waiting for them.
#pragma once
#include <string>
#include <vector>

namespace morv {

// Starts the program at the path argv[0] with `argv` and waits for it to
// end. 0 when it started, whatever became of it; else the errno of the
// failed start (ENOENT, EACCES, ENOEXEC ...).
int RunInForeground(const std::vector<std::string>& argv);

}  // namespace morv
