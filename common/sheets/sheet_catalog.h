// Where the template files are, and the sheets found in them by name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/sheets/sheet_template.h"

namespace morv {

// The folder of glabels-data's template files and its paper sizes.
constexpr const char* kSystemSheetFolder = "/usr/share/libglabels-3.0/templates";
constexpr const char* kSheetPackage = "glabels-data";

struct SheetPlaces {
  // Searched in this order: a name in an earlier folder hides the same name
  // in a later one. Each folder's *.xml files are read in name order.
  std::vector<std::string> folders;
  std::string paper_sizes;  // the paper-sizes.xml
};

// MORVEK_SHEETS's folder, the user's ($XDG_CONFIG_HOME or ~/.config, then
// libglabels-3.0/templates), glabels-data's.
SheetPlaces DefaultSheetPlaces();

bool FindSheetIn(const SheetPlaces& places, std::string_view name, SheetTemplate& sheet, std::string& why);
std::vector<SheetTemplate> ListSheetsIn(const SheetPlaces& places, std::string_view pattern,
                                        std::vector<std::string>& problems);

}  // namespace morv
