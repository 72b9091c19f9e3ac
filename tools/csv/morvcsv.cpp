#include "tools/csv/morvcsv.h"

#include <algorithm>

#include "common/program_info.h"
#include "common/whole_file.h"
#include "convert/rewrite.h"
#include "convert/step.h"
#include "tools/csv/export.h"
#include "tools/csv/import_check.h"
#include "tools/csv/import_write.h"
#include "tools/csv/label_list.h"

namespace morv {
namespace {

constexpr const char* kHelp =
    "Usage: morvcsv export [LIST]\n"
    "       morvcsv import [--replace] [LIST] FILE.csv\n"
    "\n"
    "Labels to and from a spreadsheet. LIST is a label list (default MORVEK.LST);\n"
    "it is upper-cased and gets \".LST\" unless it holds it. The CSV is UTF-8, a\n"
    "header row naming the columns, then one row per label. The columns:\n"
    "  name, line1 ... line5, mode1 ... mode5, align1 ... align5, picture\n"
    "with the modes normal, condensed, underlined, enlarged, the alignments left,\n"
    "centre, right, and picture yes or no.\n"
    "\n"
    "export  writes the labels of LIST in list order to standard output.\n"
    "import  adds a label for each row of FILE.csv, as morvek saves one. The header\n"
    "        may give the columns in any order; name and line1 are needed. An empty\n"
    "        or missing mode is normal, alignment left, picture no. Names are\n"
    "        upper-cased. A name the list holds is refused; with --replace the row\n"
    "        replaces that label. Every row is checked first, and a name over 20\n"
    "        characters, a line longer than its mode holds (normal and underlined\n"
    "        34, condensed 56, enlarged 17; beside a picture 19, 32, 19, 9), a\n"
    "        character code page 437 lacks, an unknown value or column, or more than\n"
    "        1000 labels are each reported with row and column; then nothing is\n"
    "        written. A CSV holds no pictures: yes keeps the picture of a label\n"
    "        that --replace replaces; attach pictures in morvek (Alt-G).\n"
    "        The list is written anew to MORVEK.TMP in the current directory,\n"
    "        synced and renamed over LIST. A missing LIST is created as morvek\n"
    "        creates one (1000 label records; its name at most 8 characters).\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 done; 1 refused, nothing written; 2 command line not\n"
    "understood; a failing file operation stops with \"Runtime error N\", N its\n"
    "error number.\n";

// At most this many refusals are listed; the rest are counted.
constexpr std::size_t kRefusalsShown = 100;

int Usage(std::ostream& err) {
  err << "Usage: morvcsv export [LIST]\n       morvcsv import [--replace] [LIST] FILE.csv\n"
         "morvcsv --help tells more.\n";
  return kBadUsage;
}

// LIST as the other programs take it; MORVEK.LST without one.
std::string ListPath(const std::vector<std::string>& names) { return StepListName(names).path; }

// A list that morvek can open by name: at most 8 characters before ".LST".
bool NameForNewList(const std::string& list) {
  std::size_t base = list.rfind('/') + 1;
  return list.size() > 4 && list.ends_with(".LST") && list.size() - 4 - base >= 1 && list.size() - 4 - base <= 8;
}

bool RefusedList(const std::string& list, ListKind kind, std::ostream& err) {
  if (kind != ListKind::kOtherFormat) return false;
  err << "morvcsv: " << list << " is not a version 8 label list (morvstep converts version 7 lists).\n";
  return true;
}

int Export(const std::vector<std::string>& names, std::ostream& out, std::ostream& err) {
  if (names.size() > 1) return Usage(err);
  const std::string list = ListPath(names);
  ListKind kind = KindOfList(list);
  if (kind == ListKind::kMissing) {
    err << "morvcsv: cannot find " << list << "\n";
    return kRefused;
  }
  if (RefusedList(list, kind, err)) return kRefused;
  WriteLabelsCsv(ReadLabels(list), out);
  return 0;
}

int Import(const std::vector<std::string>& names, bool replace, std::ostream& out, std::ostream& err) {
  if (names.empty() || names.size() > 2) return Usage(err);
  const std::string list = ListPath(std::vector<std::string>(names.begin(), names.end() - 1));
  const std::string& file = names.back();
  ListKind kind = KindOfList(list);
  if (RefusedList(list, kind, err)) return kRefused;
  if (kind == ListKind::kMissing && !NameForNewList(list)) {
    err << "morvcsv: " << list << " does not exist, and a new list needs a name morvek opens:\n"
        << "1 to 8 characters before .LST.\n";
    return kRefused;
  }
  std::string text;
  if (std::string why; !ReadWholeFile(file, text, why)) {
    err << "morvcsv: " << why << "\n";
    return kRefused;
  }
  const std::vector<LabelRecord> existing = kind == ListKind::kVersion8 ? ReadLabels(list) : std::vector<LabelRecord>();
  ImportPlan plan = PlanImport(ReadCsv(text), existing, replace);
  if (!plan.refusals.empty()) {
    for (std::size_t i = 0; i < std::min(plan.refusals.size(), kRefusalsShown); ++i)
      err << file << ": " << RefusalText(plan.refusals[i]) << "\n";
    if (plan.refusals.size() > kRefusalsShown)
      err << file << ": " << plan.refusals.size() - kRefusalsShown << " more refusals\n";
    err << "Nothing was written: " << list << (kind == ListKind::kMissing ? " was not created.\n" : " is as it was.\n");
    return kRefused;
  }
  if (kind == ListKind::kMissing) CreateListAsMorvek(list);
  if (!WriteLabels(list, plan.labels)) {
    err << "ERROR: Could not rename\n" << list << " is unchanged; its new content is " << TempListLocation() << "\n";
    return kRefused;
  }
  out << plan.labels.size() << (plan.labels.size() == 1 ? " label" : " labels") << " imported into " << list << ": "
      << plan.added << " added, " << plan.replaced << " replaced.\n";
  return 0;
}

}  // namespace

int RunCsv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (auto text = InfoAnswer(args, "morvcsv", kHelp)) {
    out << *text;
    return 0;
  }
  if (args.empty()) return Usage(err);
  bool replace = false;
  std::vector<std::string> names;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--replace" && args[0] == "import")
      replace = true;
    else if (args[i].starts_with("--"))
      return Usage(err);
    else
      names.push_back(args[i]);
  }
  if (args[0] == "export") return Export(names, out, err);
  if (args[0] == "import") return Import(names, replace, out, err);
  return Usage(err);
}

}  // namespace morv
