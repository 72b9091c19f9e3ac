// morvlift on a list from outside: the size check, then each 6.x record read
// and made into a 7.x record. Byte 0 (input_layout.h): the rest is the list,
// the start of a full 6.x list of spaces, or records for LiftRecord alone.
#include <string>

#include "convert/lift.h"
#include "fuzz/converter_run.h"

namespace morv {
namespace {

std::string FullList(std::string start) {
  if (start.size() < kV6ListSize) start.resize(kV6ListSize, ' ');
  return start;
}

// A mode one of the four, or none.
bool ModesKnown(const LabelRecord& r) {
  for (int i = 1; i <= kLineCount; ++i)
    if (r.Mode(i) > kEnlarged) return false;
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  RunConverter({RunLift, FullList, kV6RecordSize, LiftRecord, ModesKnown}, data, size);
  return 0;
}
