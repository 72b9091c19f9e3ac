// The code map names only what the tree holds: every folder and file it
// names in backquotes is there, read where its bullet stands (a nested
// bullet in its parent's folder; a name in a folder named before it on the
// line, or in one of the folders above).
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace morv {
namespace {

namespace fs = std::filesystem;

// A name of the tree, not of a program's files (`NAME.LST`, `PROGRAM.1`),
// of the system (`/bin/sh`, `paper-sizes.xml`) or of a build (`build/bin/`).
bool NamesTheTree(const std::string& t) {
  if (t.empty() || t.find(' ') != std::string::npos || t.starts_with('/') || t.starts_with('~') ||
      t.starts_with("./") || t.starts_with("build") || t.starts_with("share/") || t == "./")
    return false;
  const std::string base = fs::path(t.ends_with('/') ? t.substr(0, t.size() - 1) : t).filename().string();
  bool lower = false;
  for (char c : base) lower |= std::islower(static_cast<unsigned char>(c)) != 0;
  if (!lower) return false;
  for (const char* ext : {".*", ".h", ".cpp", ".sh", ".md", ".txt", ".cmake", ".in", ".1"})
    if (t.ends_with(ext)) return true;
  return t.find('/') != std::string::npos;
}

// `t` is in `dir`: a folder (`list/`), a file, `name.*` (any file of that
// name), a pattern (`*_fuzz.cpp`), or a file named without its ending.
bool FoundIn(const fs::path& dir, const std::string& t) {
  const fs::path p = dir / t;
  if (t.ends_with('/')) return fs::is_directory(p);
  if (fs::exists(p)) return true;
  const std::string pattern = t.ends_with(".*") ? p.filename().string() : p.filename().string() + ".*";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(p.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0 || fnmatch(p.filename().c_str(), name.c_str(), 0) == 0)
      return true;
  }
  return false;
}

std::vector<std::string> Quoted(const std::string& line) {
  std::vector<std::string> names;
  for (std::size_t at = line.find('`'); at != std::string::npos;) {
    const std::size_t end = line.find('`', at + 1);
    if (end == std::string::npos) break;
    names.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('`', end + 1);
  }
  return names;
}

TEST(CodeMap, EveryPathItNamesIsInTheTree) {
  const fs::path root = MORV_SOURCE_DIR;
  std::ifstream map(root / "CODE-MAP.md");
  ASSERT_TRUE(map) << "no CODE-MAP.md";
  std::vector<fs::path> folders{root};  // the folder of each bullet depth, the root first
  int checked = 0;
  for (std::string line; std::getline(map, line);) {
    const std::size_t dash = line.find("- ");
    if (dash == std::string::npos || line.find_first_not_of(' ') != dash) continue;
    const std::size_t depth = dash / 2 + 1;
    folders.resize(std::min(folders.size(), depth));
    const std::vector<std::string> names = Quoted(line);
    fs::path here = folders.back();
    if (!names.empty() && names.front().ends_with('/') && fs::is_directory(here / names.front()))
      here = here / names.front();
    folders.push_back(here);
    std::vector<fs::path> places(folders.rbegin(), folders.rend());
    for (const std::string& name : names) {
      if (!NamesTheTree(name)) continue;
      ++checked;
      bool found = false;
      for (const fs::path& place : places)
        if (FoundIn(place, name)) {
          found = true;
          if (name.ends_with('/')) places.insert(places.begin(), place / name);
          break;
        }
      EXPECT_TRUE(found) << "`" << name << "` is not in the tree; the line:\n" << line.substr(0, 160);
    }
  }
  EXPECT_GT(checked, 100) << "the map's names were not read";
}

}  // namespace
}  // namespace morv
