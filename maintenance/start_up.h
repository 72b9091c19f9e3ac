// morvtidy's start-up: the banner, the list to work on and the checks that
// must pass before anything is changed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_names.h"

namespace morv {

// The version morvtidy's banner shows: the one it was last changed in, of
// the suite's major version and never newer than the suite (a test holds
// it so).
constexpr std::string_view kTidyVersion = "v8.2";

// The list named by a command-line argument: the file name upper-cased,
// ".LST" appended unless it occurs in the name, '\' read as '/'. Directory
// parts keep their case (Linux directories are case-sensitive).
std::string ListNameFrom(std::string_view arg);

// The list named by the first argument (else MORVEK.LST). Ends the program
// (TidyExit) when the list is missing, holds labels past slot 1000, or the
// current directory lacks room for the rewrite.
void StartUp(const std::vector<std::string>& args);

}  // namespace morv
