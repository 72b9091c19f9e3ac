// morvstep on a list from outside: the format and size checks, then each
// 7.x record read and made into an 8.x record. Byte 0 (input_layout.h): the
// rest is the list, the start of a full 7.x list of blank records, or
// records for StepRecord alone.
#include <string>

#include "common/list/list_file.h"
#include "convert/step.h"
#include "convert/v7_record.h"
#include "fuzz/converter_run.h"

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

// No picture: the flag never set.
bool WithoutPicture(const LabelRecord& r) { return r.GraphicFlag() == 0; }

// Each 7.x record k is 8.x record k, the header marked as version 8.
bool ConvertedRight(std::string_view old, std::string_view converted) {
  const std::size_t records = old.size() / kV7RecordSize;
  if (converted.size() != records * kRecordSize) return false;
  for (std::size_t k = 0; k < records; ++k) {
    LabelRecord r = StepRecord(reinterpret_cast<const uint8_t*>(old.data() + k * kV7RecordSize));
    if (k == 0) r.bytes[kFormatVersionOffset] = kFormatVersion;
    if (converted.substr(k * kRecordSize, kRecordSize) != Bytes(r.bytes.data(), kRecordSize)) return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  RunConverter({RunStep, FullList, kV7RecordSize, StepRecord, WithoutPicture, ConvertedRight}, data, size);
  return 0;
}
