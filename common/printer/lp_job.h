// Handing a job to CUPS through `lp`: the job goes in an unnamed temporary
// file that lp reads as its standard input, so no pipe can break under us.
// Every value goes to lp as an argument of its own; no shell is involved.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// An unnamed temporary file (common/output_file.h's AnonymousFile) holding
// `job`, read from its start; -1 on failure.
int JobFileOf(std::string_view job);

// lp [-d QUEUE] OPTIONS... with the job file as its input, which is closed.
// An empty queue is lp's default destination; `lp` is found on PATH. True
// when lp took the job; otherwise `reason` is lp's own message (its first
// line), or why lp could not be run.
bool SubmitToLp(const std::string& lp, const std::string& queue, const std::vector<std::string>& options, int job,
                std::string& reason);

}  // namespace morv
