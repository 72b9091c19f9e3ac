// morvstep on a list from outside: the format and size checks, then each
// 7.x record read and made into an 8.x record. Byte 0 (input_layout.h): the
// rest is the list, the start of a full 7.x list of blank records, or
// records for StepRecord alone.
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/list_file.h"
#include "convert/console_out.h"
#include "convert/step.h"
#include "convert/v7_record.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"

namespace morv {
namespace {

std::string FullList(std::string start) {
  static const std::string kBlank = [] {
    const LabelRecord blank = BlankRecord();
    std::string one(reinterpret_cast<const char*>(blank.bytes.data()), kV7RecordSize), all;
    for (int k = 0; k < kV7ListRecords; ++k) all += one;
    return all;
  }();
  if (start.size() < kBlank.size()) start += kBlank.substr(start.size());
  return start;
}

// Every length within its field, and nothing but the 7.x fields carried.
void StepEach(std::string_view records) {
  for (std::size_t at = 0; at + kV7RecordSize <= records.size(); at += kV7RecordSize) {
    const LabelRecord r = StepRecord(reinterpret_cast<const uint8_t*>(records.data() + at));
    bool sound = r.bytes[kNameOffset] <= kNameMax && r.GraphicFlag() == 0;
    for (int i = 1; i <= kLineCount; ++i) sound = sound && r.bytes[LabelRecord::LineOffset(i)] <= kLineMax;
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
  const std::string_view rest = Bytes(data + 1, size - 1);
  if (data[0] != kAsIs && data[0] != kFullList) {
    StepEach(rest);
    return 0;
  }
  Files().Clear();
  Files().Put("MORVEK.LST", data[0] == kAsIs ? std::string(rest) : FullList(std::string(rest)));
  std::ostringstream os;
  RunToEnd([&] {
    ConsoleOut out(os, false);
    RunStep({}, out);
  });
  return 0;
}
