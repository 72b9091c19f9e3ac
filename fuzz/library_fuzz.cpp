// The picture library reader and the library choice on a library from
// outside, FUZZ.SDR and FUZZ.SHP made from the input as for picture_fuzz
// (input_layout.h): Alt-G's choice of the library and of the picture to
// start from, then every picture read with its name and drawn on the
// graphics frame as the chooser draws them, without showing the frame
// (picture_fuzz runs the whole chooser). Each picture and name read must be
// its record of the files, and every record both files hold whole must be
// read.
#include <vector>

#include "common/toolkit/keyboard.h"
#include "fuzz/library_input.h"

namespace morv {
namespace {

void ReadEveryPicture(const std::string& library, const LibraryInput& input) {
  PictureLibrary files(library);
  if (!files.ok() || !StartGraphics()) return;
  Expect(files.NameCount() == input.NameCount());
  PictureImage picture{};
  std::string name;
  int i = 0;
  for (; i < files.NameCount() && files.Read(i, picture, name); ++i) {
    Expect(input.Holds(i) && input.Name(i) == name &&
           input.Picture(i) == std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
    GraphText(100, 160, kWhite, kBlack, name, FontKind::kSmall, 0, true);
    DrawPicture(100, 100, picture);
  }
  Expect(!input.Holds(i));
  CloseGraphics();
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // The library, then the third row of its names.
  static const std::vector<int> kKeys{kEnter, kDown, kDown, kEnter};
  const LibraryInput input = PutLibrary(data, size);
  FuzzBackend().keys.assign(kKeys.begin(), kKeys.end());
  RunToEnd([&] {
    if (std::optional<std::string> library = ChooseLibrary(); library && !library->empty())
      ReadEveryPicture(*library, input);
  });
  ResetMorvek();
  return 0;
}
