// morvcsv export of a list from outside (the input): its kind, its labels up
// to the first free slot, each written as a CSV row.
#include <sstream>

#include "fuzz/harness.h"
#include "tools/csv/morvcsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  Files().Clear();
  Files().Put("FUZZ.LST", Bytes(data, size));
  std::ostringstream out, err;
  RunToEnd([&] { RunCsv({"export", "FUZZ"}, out, err); });
  return 0;
}
