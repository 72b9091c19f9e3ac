// morvlift on a list from outside: the size check, then each 6.x record read
// and made into a 7.x record. Byte 0 (input_layout.h): the rest is the list,
// the start of a full 6.x list of spaces, or records for LiftRecord alone.
#include <string>

#include "convert/lift.h"
#include "convert/v7_record.h"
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

// 6.x record k - 1 made into a 7.x record; the records of spaces that fill
// the list made once.
LabelRecord Lifted(std::string_view old, int k) {
  static const std::string kSpaces(kV6RecordSize, ' ');
  static const LabelRecord kSpacesLifted = LiftRecord(reinterpret_cast<const uint8_t*>(kSpaces.data()));
  const std::size_t at = std::size_t{kV6RecordSize} * static_cast<std::size_t>(k - 1);
  const std::string_view record = old.substr(at, kV6RecordSize);
  return record == kSpaces ? kSpacesLifted : LiftRecord(reinterpret_cast<const uint8_t*>(record.data()));
}

// A blank header, the 500 labels made from the 6.x records, 500 blank
// records: 7.x records, the first 316 bytes of each.
bool ConvertedRight(std::string_view old, std::string_view converted) {
  if (converted.size() != std::size_t{kV7RecordSize} * kV7ListRecords) return false;
  const LabelRecord blank = BlankRecord();
  for (int k = 0; k < kV7ListRecords; ++k) {
    const LabelRecord r = k >= 1 && k <= kV6Labels ? Lifted(old, k) : blank;
    const std::size_t at = std::size_t{kV7RecordSize} * static_cast<std::size_t>(k);
    if (converted.substr(at, kV7RecordSize) != Bytes(r.bytes.data(), kV7RecordSize)) return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  RunConverter({RunLift, FullList, kV6RecordSize, LiftRecord, ModesKnown, ConvertedRight}, data, size);
  return 0;
}
