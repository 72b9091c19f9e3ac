// The layers of the code held against its includes: the table of layers
// (layers.txt), every source's includes, and the modules that include each
// other round a circle.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct LayerTable {
  // Each place ("common/list/", "common/*", "common/platform/key_decoder")
  // and the layer it is.
  std::map<std::string, std::string> places;
  // Each layer and every layer below it, however far down.
  std::map<std::string, std::set<std::string>> below;
};

// The table as layers.txt writes it; false with the fault and its line in
// `error` (a layer named twice, a layer below that is not one, layers below
// each other round a circle ...).
bool ParseLayerTable(std::string_view text, LayerTable& table, std::string& error);

// Every fault of the sources under `root` (the folders the table's places
// are in, all their .h and .cpp files), one line each, as "FILE:LINE: ...":
// an include of a layer that is not below the file's own, a file in no
// place, a circle of modules. None when the tree holds to the table.
std::vector<std::string> CheckIncludes(const LayerTable& table, const std::filesystem::path& root);

}  // namespace morv
