/*
 * Works on the names lists go by as plain strings; LocationOf alone turns to the file system
 * library.
 */
#include "common/list/list_names.h"

#include <filesystem>

#include "common/text/text.h"

namespace morv {

NamedList ListFromArguments(const std::vector<std::string>& args) {
  if (args.empty()) return {kDefaultList, kDefaultList};
  const std::string& arg = args[0];
  std::size_t slash = arg.rfind('/');
  // Without a slash base is 0 and all of the argument is upper-cased; "sub/my" gives base 4, shown
  // "SUB/MY.LST" and path "sub/MY.LST".
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  NamedList name{UpperCase(arg), arg.substr(0, base) + UpperCase(arg.substr(base))};
  if (name.shown.find(".LST") == std::string::npos) {
    name.shown += ".LST";
    name.path += ".LST";
  }
  return name;
}

bool IsListName(std::string_view name) { return name.find_first_of(" \\:|+={}[];></?*") == std::string_view::npos; }

std::string LocationOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

}  // namespace morv
