#include "editor/library_choice.h"

#include <cerrno>
#include <span>
#include <vector>

#include "common/dos_files.h"
#include "common/list/picture_library.h"
#include "common/toolkit/console.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/pick_list.h"
#include "common/toolkit/screen.h"
#include "editor/pictures.h"

namespace morv {
namespace {

LibraryChoiceState g_choice;

// The "*.SHP" names here without their extension; false when the directory
// cannot be read (a message box said why).
bool LibraryNames(std::vector<std::string>& names) {
  if (!FindByExtension(kPictureFileExtension, names)) {
    ShowLibraryProblem({.file = "the current directory", .error = errno});
    return false;
  }
  if (names.size() > static_cast<std::size_t>(kNameListSize)) names.resize(kNameListSize);
  for (std::string& n : names) n.resize(n.size() - kPictureFileExtension.size());
  return true;
}

int Pick(const std::vector<std::string>& rows) { return PickFromList(std::span<const std::string>(rows)).index - 1; }

}  // namespace

LibraryChoiceState& LibraryChoice() { return g_choice; }
void ResetLibraryChoice() { g_choice = LibraryChoiceState{}; }

std::optional<std::string> ChooseLibrary() {
  std::vector<std::string> libraries;
  if (!LibraryNames(libraries)) return std::nullopt;
  if (libraries.empty()) {
    g_choice.PictureStart = 0;
    return "";
  }
  // Whatever key leaves a list, its highlighted row is taken.
  std::string library = libraries[static_cast<std::size_t>(Pick(libraries))];
  RecordFile names(LibraryFile(library, kNameFileExtension), kPictureNameSize);
  if (!names.ok()) {
    ShowLibraryProblem(names.problem());
    return std::nullopt;
  }
  // A name starting with a control character is not listed; each row keeps
  // the number of its own picture.
  std::vector<std::string> rows = {std::string(kNoPictureRow)};
  std::vector<int> pictures = {-1};
  PictureNameRecord record;
  for (int i = 0; rows.size() < static_cast<std::size_t>(kNameListSize) && names.Read(i, record.data()); ++i) {
    if (record[0] < 32) continue;
    rows.push_back(RecordText(record));
    pictures.push_back(i);
  }
  ClearArea(1, 1, kCols, kRows, Kit().text_fg, Kit().text_bg);
  PlaceCursor(20, 5);
  ConWrite("Choose the Picture you want Loaded");
  ConLineEnd();
  g_choice.PictureStart = pictures[static_cast<std::size_t>(Pick(rows))];
  return library;
}

}  // namespace morv
