// What step_fuzz and lift_fuzz share: byte 0 of the input (input_layout.h)
// says whether the rest is the list, the start of a full-size list, or
// records for the program's record reader alone; a list is run through the
// whole program on MORVEK.LST, its output in the plain form kept nowhere,
// and afterwards MORVEK.LST must be as it was (refused) or rightly converted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "common/list/list_file.h"
#include "convert/console_out.h"
#include "convert/program.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"

namespace morv {

struct Converter {
  int (*run)(const ProgramArgs&, ConsoleOut&);
  // The list of the full size the program converts, starting with `start`.
  std::string (*full_list)(std::string start);
  // The record reader: an old record of `record_size` bytes made into a new
  // one, and what else than texts within their fields the new one must be.
  int record_size;
  LabelRecord (*make_record)(const uint8_t* old);
  bool (*sound)(const LabelRecord& made);
  // `converted` holds every record of `old` made into a new one, in place.
  bool (*converted_right)(std::string_view old, std::string_view converted);
};

// Each whole record of `records` made into a new one; one that is not sound
// is the harness's finding.
inline void MakeEachRecord(const Converter& c, std::string_view records) {
  const auto size = static_cast<std::size_t>(c.record_size);
  for (std::size_t at = 0; at + size <= records.size(); at += size) {
    const LabelRecord r = c.make_record(reinterpret_cast<const uint8_t*>(records.data() + at));
    bool fits = r.bytes[kNameOffset] <= kNameMax;
    for (int i = 1; i <= kLineCount; ++i) fits = fits && r.bytes[LabelRecord::LineOffset(i)] <= kLineMax;
    Expect(fits && c.sound(r));
  }
}

inline void RunConverter(const Converter& c, const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view rest = Bytes(data + 1, size - 1);
  if (data[0] != kAsIs && data[0] != kFullList) {
    MakeEachRecord(c, rest);
    return;
  }
  const std::string list = data[0] == kAsIs ? std::string(rest) : c.full_list(std::string(rest));
  Files().Clear();
  Files().Put("MORVEK.LST", list);
  std::ostringstream os;
  RunToEnd([&] {
    ConsoleOut out(os, false);
    c.run({}, out);
  });
  const std::string after = Files().Get("MORVEK.LST");
  Expect(after == list || c.converted_right(list, after));
}

}  // namespace morv
