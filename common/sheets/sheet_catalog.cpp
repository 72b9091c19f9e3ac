#include "common/sheets/sheet_catalog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "common/file_ops.h"
#include "common/regular_file.h"
#include "common/sheets/sheet_names.h"
#include "common/sheets/template_file.h"

namespace morv {
namespace {

// Far above any template file (glabels-data's largest is 100 KiB).
constexpr std::size_t kLargestFile = 16u << 20;
// An equivalent of an equivalent ... ends here: the files go round in a circle.
constexpr int kEquivalentSteps = 8;

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& why) {
  const RegularOpen r = OpenRegular(path, O_RDONLY);
  if (r.fd < 0) {
    why = r.type ? NotAFileText(path, r.type) : path + ": " + std::strerror(r.error);
    return false;
  }
  char buf[65536];
  ssize_t n;
  while ((n = read(r.fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > kLargestFile) {
      why = path + ": " + (n < 0 ? std::strerror(errno) : "larger than any template file");
      close(r.fd);
      return false;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(r.fd);
  return true;
}

bool EndsWithXml(std::string_view name) { return name.size() > 4 && FoldedName(name.substr(name.size() - 4)) == ".xml"; }

struct TemplateSource {
  std::string path;
  bool users = false;  // not glabels-data's: the file is named in refusals, for its owner to mend
  bool read = false, readable = false;
  std::string bytes;
  std::string folded;  // the bytes in lower case, made at the first search
};

struct Found {
  TemplateEntry entry;
  const TemplateSource* file = nullptr;
};

// The template files of the places, each read when first needed and kept
// for the rest of the lookup.
class Catalog {
 public:
  explicit Catalog(const SheetPlaces& places) {
    std::string bytes, why;
    if (ReadFileBytes(places.paper_sizes, bytes, why) && !ReadPaperSizes(bytes, papers_, why))
      Problem(places.paper_sizes + ": " + why);
    for (const std::string& folder : places.folders) List(folder, folder != kSystemSheetFolder);
  }

  // The first template of that folded name, reading only the files whose
  // bytes may hold it.
  std::optional<Found> Lookup(const std::string& folded) {
    const std::size_t space = folded.rfind(' ');
    const std::string word = space == std::string::npos ? folded : folded.substr(space + 1);
    for (TemplateSource& f : files_) {
      if (!Read(f) || !MayHold(f, word)) continue;
      std::optional<Found> found;
      Parse(f, [&](TemplateEntry& e) {
        if (FoldedName(e.sheet.Name()) != folded) return true;
        found = Found{std::move(e), &f};
        return false;
      });
      if (found) return found;
    }
    return std::nullopt;
  }

  // Every template by its folded name, the first of each.
  std::map<std::string, Found> All() {
    std::map<std::string, Found> all;
    for (TemplateSource& f : files_) {
      if (!Read(f)) continue;
      Parse(f, [&](TemplateEntry& e) {
        std::string key = FoldedName(e.sheet.Name());
        all.try_emplace(std::move(key), Found{std::move(e), &f});
        return true;
      });
    }
    return all;
  }

  bool AnyTemplateFile() const { return template_files_ > 0; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void List(const std::string& folder, bool users) {
    DIR* d = Ops().opendir(folder.c_str());
    if (!d) {
      if (errno != ENOENT) Problem(folder + ": " + std::strerror(errno));
      return;
    }
    std::vector<std::string> names;
    while (const dirent* e = Ops().readdir(d))
      if (EndsWithXml(e->d_name)) names.emplace_back(e->d_name);
    Ops().closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) files_.push_back({folder + "/" + n, users, false, false, {}, {}});
  }

  bool Read(TemplateSource& f) {
    if (!f.read) {
      std::string why;
      f.read = true;
      f.readable = ReadFileBytes(f.path, f.bytes, why);
      if (!f.readable) Problem(why);
    }
    return f.readable;
  }

  // Whether the file may hold a name ending in `word`: its bytes hold it in
  // some letter case, or the file spells characters as references or in
  // another encoding than ASCII's (UTF-16), which a search of bytes misses.
  static bool MayHold(TemplateSource& f, const std::string& word) {
    const bool plain = std::all_of(word.begin(), word.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80 && !std::strchr("&<>\"'", c);
    });
    if (!plain || word.empty() || std::memchr(f.bytes.data(), '&', f.bytes.size()) ||
        std::memchr(f.bytes.data(), '\0', f.bytes.size()))
      return true;
    if (f.folded.empty()) {
      f.folded = f.bytes;
      for (char& c : f.folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return memmem(f.folded.data(), f.folded.size(), word.data(), word.size()) != nullptr;
  }

  void Parse(TemplateSource& f, const std::function<bool(TemplateEntry&)>& visit) {
    std::string why;
    switch (ReadTemplateFile(f.bytes, papers_, visit, why)) {
      case TemplateFileKind::kTemplates: ++template_files_; break;
      case TemplateFileKind::kOther: break;
      case TemplateFileKind::kBroken: Problem(f.path + ": " + why); break;
    }
  }

  // Once each, though a file may be read for a name and again for all.
  void Problem(const std::string& what) {
    const std::string shown = ShownText(what);
    if (std::find(problems_.begin(), problems_.end(), shown) == problems_.end()) problems_.push_back(shown);
  }

  std::vector<PaperSize> papers_;
  std::vector<TemplateSource> files_;
  std::vector<std::string> problems_;
  int template_files_ = 0;
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The template an equivalent is the same as, under the equivalent's name;
// false with the reason when the chain of equivalents leads nowhere.
template <class Lookup>
bool Resolve(Found& found, Lookup lookup, std::string& why) {
  const SheetTemplate asked = found.entry.sheet;
  const std::string first = asked.brand + " " + found.entry.equivalent;
  for (int step = 0; !found.entry.equivalent.empty(); ++step) {
    std::optional<Found> next;
    if (step < kEquivalentSteps) next = lookup(FoldedName(found.entry.sheet.brand + " " + found.entry.equivalent));
    if (!next) {
      why = "sheet " + Quoted(asked.Name()) + " is the same as " + Quoted(first) +
            (step < kEquivalentSteps ? (step ? ", whose equivalent no template file holds" : ", which no template file holds")
                                     : ", whose equivalents go round in a circle");
      return false;
    }
    found = std::move(*next);
  }
  if (found.entry.sheet.Name() != asked.Name()) {
    found.entry.sheet.equivalent_of = found.entry.sheet.Name();
    found.entry.sheet.brand = asked.brand;
    found.entry.sheet.part = asked.part;
  }
  return true;
}

// Why a template found cannot take labels: by name, with its file when
// that is the user's own.
std::string Refusal(const Found& found) {
  const SheetTemplate& s = found.entry.sheet;
  std::string why = "sheet " + Quoted(s.Name());
  if (!s.equivalent_of.empty()) why += " (the same as " + s.equivalent_of + ")";
  why += " cannot take labels: " + found.entry.refusal;
  if (found.file->users) why += " (" + ShownText(found.file->path) + ")";
  return why;
}

std::string WithProblems(std::string why, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) why += "; " + p;
  return why;
}

}  // namespace

SheetPlaces DefaultSheetPlaces() {
  SheetPlaces places;
  if (const char* own = std::getenv("MORVEK_SHEETS"); own && *own) places.folders.emplace_back(own);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config && *config == '/')
    places.folders.push_back(std::string(config) + "/libglabels-3.0/templates");
  else if (home && *home)
    places.folders.push_back(std::string(home) + "/.config/libglabels-3.0/templates");
  places.folders.emplace_back(kSystemSheetFolder);
  places.paper_sizes = std::string(kSystemSheetFolder) + "/paper-sizes.xml";
  return places;
}

bool FindSheetIn(const SheetPlaces& places, std::string_view name, SheetTemplate& sheet, std::string& why) {
  Catalog catalog(places);
  const std::string folded = FoldedName(name);
  std::optional<Found> found = folded.empty() ? std::nullopt : catalog.Lookup(folded);
  if (!found) {
    // Not there: every file read, for the names it might have been.
    const std::map<std::string, Found> all = catalog.All();
    if (!catalog.AnyTemplateFile()) {
      std::string where;
      for (const std::string& f : places.folders) where += (where.empty() ? "" : ", ") + ShownText(f);
      why = WithProblems("no sheet template files in " + where + " (the package " + kSheetPackage + " brings them)",
                         catalog.problems());
      return false;
    }
    std::vector<std::string> names;
    for (const auto& [key, f] : all) names.push_back(f.entry.sheet.Name());
    const std::vector<std::string> close = CloseNames(name, names);
    why = "no sheet " + Quoted(TidyName(name));
    for (std::size_t i = 0; i < close.size(); ++i) why += (i ? ", " : "; close names: ") + close[i];
    why = WithProblems(why + " (morvprint --sheets lists them all)", catalog.problems());
    return false;
  }
  if (!Resolve(*found, [&](const std::string& f) { return catalog.Lookup(f); }, why)) return false;
  if (!found->entry.refusal.empty()) {
    why = Refusal(*found);
    return false;
  }
  sheet = found->entry.sheet;
  return true;
}

std::vector<SheetTemplate> ListSheetsIn(const SheetPlaces& places, std::string_view pattern,
                                        std::vector<std::string>& problems) {
  Catalog catalog(places);
  const std::map<std::string, Found> all = catalog.All();
  const std::string wanted = FoldedName(pattern);
  std::vector<SheetTemplate> sheets;
  std::string why;
  for (const auto& [key, f] : all) {
    if (key.find(wanted) == std::string::npos) continue;
    Found found = f;
    auto lookup = [&](const std::string& n) -> std::optional<Found> {
      auto it = all.find(n);
      return it == all.end() ? std::nullopt : std::optional<Found>(it->second);
    };
    if (Resolve(found, lookup, why) && found.entry.refusal.empty()) sheets.push_back(std::move(found.entry.sheet));
  }
  problems = catalog.problems();
  if (!catalog.AnyTemplateFile())
    problems.push_back(std::string("no sheet template files (the package ") + kSheetPackage + " brings them)");
  // The map's order is the folded names': in any letter case, as asked.
  return sheets;
}

bool FindSheet(std::string_view name, SheetTemplate& sheet, std::string& why) {
  return FindSheetIn(DefaultSheetPlaces(), name, sheet, why);
}

std::vector<SheetTemplate> ListSheets(std::string_view pattern, std::vector<std::string>& problems) {
  return ListSheetsIn(DefaultSheetPlaces(), pattern, problems);
}

std::vector<SheetTemplate> ListSheets(std::string_view pattern) {
  std::vector<std::string> problems;
  return ListSheetsIn(DefaultSheetPlaces(), pattern, problems);
}

}  // namespace morv
