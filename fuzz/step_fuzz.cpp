// morvstep on a list from outside: the format and size checks, then each
// 7.x record read and made into an 8.x record, compared with the format
// tables' conversion. Byte 0 (input_layout.h): the rest is the list, the
// start of a full 7.x list of blank records, or records for StepRecord alone.
#include <string>

#include "convert/step.h"
#include "fuzz/converter_run.h"
#include "fuzz/list_model.h"

namespace morv {
namespace {

using namespace model;

std::string FullList(std::string start) {
  static const std::string kBlanks = [] {
    std::string all;
    for (int k = 0; k < kV7ListRecords; ++k) all += Blank().substr(0, kV7Size);
    return all;
  }();
  if (start.size() < kBlanks.size()) start += kBlanks.substr(start.size());
  return start;
}

// A list already of version 8, or shorter than 1001 records, stays as it
// is; any other is converted record by record, up to its last whole one,
// its header marked as version 8.
bool StepRight(std::string_view list, std::string_view after) {
  const bool v8 = list.size() > kVersionByte && Byte(list, kVersionByte) == kVersion8;
  if (v8 || list.size() < std::size_t{kV7Size} * kV7ListRecords) return after == list;
  const std::size_t records = list.size() / kV7Size;
  if (after.size() != records * kV8Size) return false;
  for (int k = 0; k < static_cast<int>(records); ++k) {
    std::string want = Stepped(Record(list, k, kV7Size));
    if (k == 0) want[kVersionByte] = static_cast<char>(kVersion8);
    if (Record(after, k) != want) return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  RunConverter({RunStep, FullList, model::kV7Size, StepRecord, model::Stepped, StepRight}, data, size);
  return 0;
}
