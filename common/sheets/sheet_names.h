// Sheet names as users type them: "avery  l7160" is "Avery L7160".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// `text` with each control character (C0, DEL, C1 in UTF-8) made
// `stand_in`, so that no text of a file, nor a file's name, does anything
// on the terminal it is shown on.
std::string ShownText(std::string_view text, char stand_in = '?');
// Control characters and tabs made spaces, spaces at both ends taken off,
// runs of them made one.
std::string TidyName(std::string_view name);
// TidyName in lower case (ASCII letters; other characters as they are), for
// comparing names in any letter case.
std::string FoldedName(std::string_view name);

// Of `names`, the few most like `wanted` (both folded): those that differ
// from it by a letter or two, or whose part it is, best first.
std::vector<std::string> CloseNames(std::string_view wanted, const std::vector<std::string>& names);

}  // namespace morv
