// morvlift on a list from outside: the size check, then each 6.x record
// read and made into a 7.x record, compared with the format tables'
// conversion. Byte 0 (input_layout.h): the rest is the list, the start of a
// full 6.x list of spaces, or records for LiftRecord alone.
#include <string>

#include "convert/lift.h"
#include "fuzz/converter_run.h"
#include "fuzz/list_model.h"

namespace morv {
namespace {

constexpr std::size_t kV6ListBytes = std::size_t{model::kV6Size} * model::kV6Labels;

std::string FullList(std::string start) {
  if (start.size() < kV6ListBytes) start.resize(kV6ListBytes, ' ');
  return start;
}

// Only a list of 500 records is converted: a blank header, its 500 labels,
// 500 blank records. The records of spaces that fill most lists here are
// made once.
bool LiftRight(std::string_view list, std::string_view after) {
  if (list.size() != kV6ListBytes) return after == list;
  static const std::string kSpaces(model::kV6Size, ' ');
  static const std::string kSpacesLifted = model::Lifted(kSpaces);
  static const std::string kBlank = model::Blank().substr(0, model::kV7Size);
  if (after.size() != std::size_t{model::kV7Size} * model::kV7ListRecords) return false;
  for (int k = 0; k < model::kV7ListRecords; ++k) {
    const std::string_view made = model::Record(after, k, model::kV7Size);
    if (k == 0 || k > model::kV6Labels) {
      if (made != kBlank) return false;
      continue;
    }
    const std::string_view old = model::Record(list, k - 1, model::kV6Size);
    if (made != (old == kSpaces ? kSpacesLifted : model::Lifted(old))) return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  RunConverter({RunLift, FullList, model::kV6Size, LiftRecord, model::Lifted, LiftRight}, data, size);
  return 0;
}
