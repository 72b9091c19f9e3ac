// An image from outside as morvpic add reads it: PNG or PBM, a row at a
// time, the greys under each dot summed, made into a picture.
#include "fuzz/harness.h"
#include "tools/pic/fit_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  ImageInMemory in(Bytes(data, size));
  DotGreys greys;
  std::string error;
  if (ReadImage(in, greys, error)) FitPicture(greys, Conversion::kDither);
  return 0;
}
