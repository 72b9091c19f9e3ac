/*
 * Reads the table of layers and holds the includes of a source tree to it. ParseLayerTable comes
 * first: it collects the entries, checks them and works out the full set of layers below each one.
 * CheckIncludes relies on those sets; it gathers the source files before reading any, so that an
 * include can be matched against the whole tree, then compares the layers at both ends. The same
 * pass fills a graph of modules, which Circles searches at the end. Paths are compared as strings,
 * relative to the root and with forward slashes.
 */
#include "layers/include_check.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace morv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kArrow = "->";

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A place names a folder ("dir/"), a folder's own files ("dir/*") or a
// module ("dir/name"), always below the root.
bool IsPlace(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos)
    return false;
  if (p.ends_with("/*")) return p.size() > 2;
  // A module stands without its extension, as LayerOf looks it up: common/text/text passes,
  // common/text/text.h does not.
  return p.ends_with('/') || fs::path(p).extension().empty();
}

struct Entry {
  int line = 0;
  std::string name;
  std::vector<std::string> places, below;
  bool arrow = false;
};

bool AddWords(Entry& e, const std::vector<std::string>& words, std::string& error) {
  for (const std::string& w : words) {
    if (w == kArrow) {
      // The flag lives in the entry, so a continuation line goes on filling the side the line
      // before it had reached, and a second arrow is caught even lines later.
      if (e.arrow) {
        error = "line " + std::to_string(e.line) + ": " + e.name + " has two \"->\"";
        return false;
      }
      e.arrow = true;
    } else {
      (e.arrow ? e.below : e.places).push_back(w);
    }
  }
  return true;
}

// Every layer below `layer`, however far down; false when `layer` is one of
// them.
bool Below(const std::string& layer, const std::map<std::string, Entry>& entries, std::set<std::string>& out,
           std::string& error) {
  // Names met on the way must be keys of entries, or at() throws; ParseLayerTable checks that
  // beforehand. With a -> b and b -> c, a gets b and then c.
  std::vector<std::string> todo(entries.at(layer).below);
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    if (next == layer) {
      error = "line " + std::to_string(entries.at(layer).line) + ": " + layer + " stands on itself, round a circle";
      return false;
    }
    // A layer met before is not followed again, so the walk ends even on a circle further down
    // that leaves this layer out; that one is found when the walk starts from a layer on it.
    if (!out.insert(next).second) continue;
    const auto& more = entries.at(next).below;
    todo.insert(todo.end(), more.begin(), more.end());
  }
  return true;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".c" || ext == ".cc" || ext == ".cpp";
}

// The layer of `file`: its module's place, else its folder's own files,
// else the narrowest folder that holds it.
std::optional<std::string> LayerOf(const LayerTable& table, const std::string& file) {
  const fs::path path(file);
  if (auto it = table.places.find(fs::path(path).replace_extension().generic_string()); it != table.places.end())
    return it->second;
  const std::string folder = path.parent_path().generic_string();
  if (auto it = table.places.find(folder + "/*"); it != table.places.end()) return it->second;
  // Needs a relative path: its parents end in an empty one, while the parent of / is / again.
  for (fs::path dir = path.parent_path(); !dir.empty(); dir = dir.parent_path())
    if (auto it = table.places.find(dir.generic_string() + "/"); it != table.places.end()) return it->second;
  return std::nullopt;
}

// The header an include line names, and whether in angle brackets.
bool IncludeOf(std::string_view line, std::string& name, bool& angled) {
  auto skip = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip();
  if (!line.starts_with('#')) return false;
  line.remove_prefix(1);
  skip();
  if (!line.starts_with("include")) return false;
  line.remove_prefix(7);
  skip();
  // Turns away include_next, which only begins the same, and an include that names a macro.
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return false;
  angled = line.front() == '<';
  const std::size_t end = line.find(angled ? '>' : '"', 1);
  if (end == std::string_view::npos) return false;
  name = std::string(line.substr(1, end - 1));
  return true;
}

// The file of the tree an include reaches as the compiler finds it: beside
// the including file first (quoted only), then from the root.
std::optional<std::string> Resolve(const std::string& from, const std::string& name, bool angled,
                                   const std::set<std::string>& files) {
  if (!angled) {
    const std::string beside = (fs::path(from).parent_path() / name).lexically_normal().generic_string();
    if (files.count(beside)) return beside;
  }
  const std::string rooted = fs::path(name).lexically_normal().generic_string();
  if (files.count(rooted)) return rooted;
  return std::nullopt;
}

// A header and its source make one module, so a circle can close through a .cpp file's includes
// too.
std::string Module(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

struct Include {
  std::string file;
  int line;
  std::string Where() const { return file + ":" + std::to_string(line); }
};

// The modules that include each other, each circle once: its first include,
// and the way round from its first module.
std::vector<std::string> Circles(const std::map<std::string, std::map<std::string, Include>>& edges) {
  // Tarjan's search for strongly connected groups: index is the order of first visit, low the
  // smallest index a module is known to reach among those still on the stack.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> on_stack;
  std::vector<std::set<std::string>> circles;
  int counter = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    on_stack.insert(v);
    if (auto it = edges.find(v); it != edges.end())
      for (const auto& [w, at] : it->second) {
        if (!index.count(w)) {
          visit(w);
          // A visited module that is off the stack belongs to a finished group and cannot lead
          // back to v, so neither branch lowers low for it.
          low[v] = std::min(low[v], low[w]);
        } else if (on_stack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    // Only the first visited module of a group keeps low equal to index; it and what lies above it
    // on the stack are the group.
    if (low[v] != index[v]) return;
    std::set<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      on_stack.erase(w);
      group.insert(w);
    } while (w != v);
    // A group of one is no circle, as CheckIncludes gives a module no edge to itself.
    if (group.size() > 1) circles.push_back(group);
  };
  for (const auto& [v, out] : edges)
    if (!index.count(v)) visit(v);

  std::vector<std::string> faults;
  for (const auto& group : circles) {
    // The shortest way from the group's first module back to it.
    const std::string start = *group.begin();
    // Breadth first, so the first way back is a shortest one. The start is not marked at the
    // outset: its entry in came_from is the sign that the circle has closed. Other circles within
    // the same group are not listed.
    std::map<std::string, std::string> came_from;
    std::deque<std::string> queue{start};
    while (!queue.empty() && !came_from.count(start)) {
      const std::string v = queue.front();
      queue.pop_front();
      for (const auto& [w, at] : edges.at(v))
        if (group.count(w) && !came_from.count(w)) {
          came_from[w] = v;
          queue.push_back(w);
        }
    }
    // came_from leads backwards: a -> b -> c -> a comes out as a, c, b, a, and reversing all but
    // the two ends puts it right.
    std::vector<std::string> way{start};
    for (std::string v = came_from.at(start); v != start; v = came_from.at(v)) way.push_back(v);
    way.push_back(start);
    std::reverse(way.begin() + 1, way.end() - 1);
    std::string text, through;
    for (std::size_t i = 0; i < way.size(); ++i) {
      text += (i ? " -> " : "") + way[i];
      if (i + 1 < way.size()) through += (i ? ", " : "") + edges.at(way[i]).at(way[i + 1]).Where();
    }
    faults.push_back(edges.at(way[0]).at(way[1]).Where() + ": a circle of modules: " + text + " (" + through + ")");
  }
  return faults;
}

}  // namespace

// Expects an empty table, since places left from an earlier call would count as taken. After false
// the table may be partly filled.
bool ParseLayerTable(std::string_view text, LayerTable& table, std::string& error) {
  std::vector<Entry> order;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> words = Words(line);
    // Blank and comment lines do not end a layer, so its continuation may follow them. Past this
    // test the line is not empty, which front() needs.
    if (words.empty()) continue;
    const bool goes_on = line.front() == ' ' || line.front() == '\t';
    if (goes_on && order.empty()) {
      error = "line " + std::to_string(number) + ": goes on no layer";
      return false;
    }
    if (!goes_on) {
      order.emplace_back();
      order.back().line = number;
      order.back().name = words.front();
    }
    if (!AddWords(order.back(), goes_on ? words : std::vector(words.begin() + 1, words.end()), error)) return false;
  }
  std::map<std::string, Entry> entries;
  for (const Entry& e : order) {
    const std::string at = "line " + std::to_string(e.line) + ": ";
    if (!entries.emplace(e.name, e).second) {
      error = at + "a second layer " + e.name;
      return false;
    }
    if (e.places.empty()) {
      error = at + e.name + " has no place";
      return false;
    }
    for (const std::string& p : e.places) {
      if (!IsPlace(p)) {
        error = at + p + " is no folder (dir/), folder's files (dir/*) or module (dir/name)";
        return false;
      }
      if (!table.places.emplace(p, e.name).second) {
        error = at + p + " is a place of " + table.places[p] + " already";
        return false;
      }
    }
  }
  // Done once all entries are in, so a layer may stand on one written further down.
  for (const Entry& e : order)
    for (const std::string& b : e.below)
      if (!entries.count(b)) {
        error = "line " + std::to_string(e.line) + ": " + e.name + " stands on " + b + ", which is no layer";
        return false;
      }
  // Gives even the lowest layer a set, if an empty one; at() in CheckIncludes counts on it.
  for (const Entry& e : order)
    if (!Below(e.name, entries, table.below[e.name], error)) return false;
  return true;
}

std::vector<std::string> CheckIncludes(const LayerTable& table, const fs::path& root) {
  // The first part of each place, common for common/list/, so that a folder shared by several
  // places is walked once.
  std::set<std::string> tops;
  for (const auto& [place, layer] : table.places) tops.insert(fs::path(place).begin()->string());
  std::set<std::string> files;
  for (const std::string& top : tops) {
    // A folder that cannot be opened adds no files, and a failed step ends the walk of that
    // folder.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->path().filename().string().starts_with('.')) {
        // Without this the files inside a dot folder would still come up.
        if (it->is_directory()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file() && IsSource(it->path()))
        files.insert(it->path().lexically_relative(root).generic_string());
    }
  }

  std::vector<std::string> faults;
  std::map<std::string, std::map<std::string, Include>> edges;
  for (const std::string& file : files) {
    const std::optional<std::string> layer = LayerOf(table, file);
    // The file is read all the same, as its includes may close a circle; only the comparison of
    // layers is left out.
    if (!layer) faults.push_back(file + ": in no place of the layers' table");
    std::ifstream in(root / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::string name;
      bool angled = false;
      if (!IncludeOf(line, name, angled)) continue;
      const std::optional<std::string> target = Resolve(file, name, angled, files);
      if (!target) continue;  // the system's, a library's or one the build makes
      // emplace keeps the first include between two modules, which is the one a circle's message
      // shows.
      if (Module(*target) != Module(file)) edges[Module(file)].emplace(Module(*target), Include{file, number});
      const std::optional<std::string> other = LayerOf(table, *target);
      // Includes within one layer are free. A target in no place is not told here, as it gets its
      // own fault as a file.
      if (layer && other && *other != *layer && !table.below.at(*layer).count(*other))
        faults.push_back(file + ":" + std::to_string(number) + ": " + *layer + " includes " + *target + " of " +
                         *other + ", which is not below it");
    }
  }
  for (std::string& circle : Circles(edges)) faults.push_back(std::move(circle));
  return faults;
}

}  // namespace morv
