// Builds a picture library from text grids, one picture a file: a line
// "name NAME", then 52 rows of 88 dots, '#' black and '.' white.
//   make_library OUT/STANDARD 01-envelope.txt 02-telephone.txt ...
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/list/picture_library.h"

namespace {

bool ReadGrid(const std::string& path, morv::PictureImage& picture, std::string& name) {
  std::ifstream in(path);
  std::string line;
  // rfind from position 0 tests for the prefix alone; a line of just "name " passes and gives an
  // empty name.
  if (!std::getline(in, line) || line.rfind("name ", 0) != 0) {
    std::cerr << path << ": the first line is \"name\" and the picture's name\n";
    return false;
  }
  name = line.substr(5);
  if (name.size() > morv::kPictureNameSize) {
    std::cerr << path << ": a name has at most 16 characters\n";
    return false;
  }
  picture.fill(0);
  for (int r = 0; r < morv::kPictureHeight; ++r) {
    // The size test also catches a carriage return at the line's end, which would make 89
    // characters. Lines after the last row are not read.
    if (!std::getline(in, line) || line.size() != morv::kPictureWidth ||
        line.find_first_not_of("#.") != std::string::npos) {
      std::cerr << path << ":" << r + 2 << ": a row is 88 of '#' and '.', and there are 52 rows\n";
      return false;
    }
    for (int c = 0; c < morv::kPictureWidth; ++c) morv::SetPictureDot(picture, r, c, line[c] == '#');
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_library OUT/NAME GRID...\n";
    return 2;
  }
  std::vector<morv::PictureImage> pictures(static_cast<std::size_t>(argc - 2));
  std::vector<std::string> names(pictures.size());
  // Every grid is read before WriteLibrary is called, so a bad one ends the run with nothing
  // written. Pictures keep the order of the arguments.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (!ReadGrid(argv[i + 2], pictures[i], names[i])) return 1;
  morv::LibraryProblem problem;
  if (!morv::WriteLibrary(argv[1], pictures, names, problem)) {
    std::cerr << "make_library: " << problem.Text() << "\n";
    return 1;
  }
  return 0;
}
