// morvpic add, the library's side: a picture and its name put after the
// pictures the library names, through the same rewrite as a list's (each
// file written anew beside it, synced, renamed over it).
#pragma once
#include <string>
#include <string_view>

#include "common/list/picture_library.h"

namespace morv {

struct LibraryFiles {
  std::string shp, sdr;  // where they are, or are made
  bool exists = false;   // both are there; else neither: a new library
  int count = 0;         // the pictures NAME.SDR names
};

// False, with why in `reason`, when `library` (its name without the
// extension) cannot take another picture: one of its files is missing or
// no file, NAME.SHP holds fewer pictures than NAME.SDR names, or a new
// library's name is longer than 8.
bool CheckLibrary(std::string_view library, LibraryFiles& files, std::string& reason);

// Picture and name become number files.count (from 0) of both files, files
// as `library` is once both temporary files are locked (another run may
// have added to it since CheckLibrary); what followed the named ones stays
// after them. Both are written whole to
// NAME.SHP.TMP and NAME.SDR.TMP (beside the files themselves where the
// names are symbolic links, which stay), synced and closed before NAME.SHP, then
// NAME.SDR, takes its new content by rename, so the library under its name
// is whole at every moment. A failing write, sync or close is the run-time
// stop, the library as it was. "" when done; else a rename failed, and the
// text says so and where things are.
std::string AppendPicture(std::string_view library, LibraryFiles& files, const PictureImage& picture,
                          const PictureNameRecord& name);

}  // namespace morv
