// The picture library reader and the library choice on a library from
// outside, FUZZ.SDR and FUZZ.SHP made from the input as for picture_fuzz
// (input_layout.h): Alt-G's choice of the library and of the picture to
// start from, then every picture read with its name and drawn on the
// graphics frame as the chooser draws them, without showing the frame
// (picture_fuzz runs the whole chooser, many times slower).
#include <vector>

#include "common/toolkit/keyboard.h"
#include "fuzz/library_input.h"

namespace morv {
namespace {

void ReadEveryPicture(const std::string& library) {
  PictureLibrary files(library);
  if (!files.ok() || !StartGraphics()) return;
  PictureImage picture{};
  std::string name;
  for (int i = 0; i < files.NameCount() && files.Read(i, picture, name); ++i) {
    GraphText(100, 160, kWhite, kBlack, name, FontKind::kSmall, 0, true);
    DrawPicture(100, 100, picture);
  }
  CloseGraphics();
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // The library, then the third row of its names.
  static const std::vector<int> kKeys{kEnter, kDown, kDown, kEnter};
  PutLibrary(data, size);
  FuzzBackend().keys.assign(kKeys.begin(), kKeys.end());
  RunToEnd([] {
    if (std::optional<std::string> library = ChooseLibrary(); library && !library->empty())
      ReadEveryPicture(*library);
  });
  ResetGraphicsScreen();
  return 0;
}
