// morvlift on a list from outside: the size check, then each 6.x record read
// and made into a 7.x record. Byte 0 (input_layout.h): the rest is the list,
// the start of a full 6.x list of spaces, or records for LiftRecord alone.
#include <cstdlib>
#include <sstream>
#include <string>

#include "convert/console_out.h"
#include "convert/lift.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"

namespace morv {
namespace {

// Every text within its field, every mode one of the four or none.
void LiftEach(std::string_view records) {
  for (std::size_t at = 0; at + kV6RecordSize <= records.size(); at += kV6RecordSize) {
    const LabelRecord r = LiftRecord(reinterpret_cast<const uint8_t*>(records.data() + at));
    bool sound = r.bytes[kNameOffset] <= kNameMax;
    for (int i = 1; i <= kLineCount; ++i)
      sound = sound && r.bytes[LabelRecord::LineOffset(i)] <= kLineMax && r.Mode(i) <= kEnlarged;
    if (!sound) std::abort();
  }
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  morv::StartHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  std::string list(Bytes(data + 1, size - 1));
  if (data[0] != kAsIs && data[0] != kFullList) {
    LiftEach(list);
    return 0;
  }
  if (data[0] == kFullList && list.size() < kV6ListSize) list.resize(kV6ListSize, ' ');
  Files().Clear();
  Files().Put("MORVEK.LST", list);
  std::ostringstream os;
  RunToEnd([&] {
    ConsoleOut out(os, false);
    RunLift({}, out);
  });
  return 0;
}
