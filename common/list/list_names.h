// The names lists go by: the default list, the temporary file of a rewrite,
// a list named on a command line, and the names a list may have.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morv {

constexpr const char* kDefaultList = "MORVEK.LST";
// The temporary file of the converters' and morvcsv's rewrites.
constexpr const char* kTempName = "MORVEK.TMP";

struct NamedList {
  std::string shown;  // upper-cased, as the messages give it
  std::string path;   // the same name with folders kept as typed
};

// The list the first argument names: upper-cased, ".LST" appended unless the
// name holds it anywhere; MORVEK.LST without an argument.
NamedList ListFromArguments(const std::vector<std::string>& args);

// A list name as morvek takes one (without ".LST"): none of the characters a
// DOS file name refuses, nor "*" and "?", which would make the search for the
// list find another one.
bool IsListName(std::string_view name);

// The absolute path of `path`, to say where a file is left.
std::string LocationOf(const std::string& path);

}  // namespace morv
