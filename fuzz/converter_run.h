// What step_fuzz and lift_fuzz share: byte 0 of the input (input_layout.h)
// says whether the rest is the list, the start of a full-size list, or
// records for the program's record reader alone. A list is run through the
// whole program on MORVEK.LST, its output in the plain form kept nowhere,
// and afterwards MORVEK.LST must be what the format tables
// (list_model.h) say the run makes of it: the list as it was when it is
// refused, else every record converted in place. A record made by the
// reader alone must be the tables' record.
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
  // The program's record reader: an old record of `record_size` bytes made
  // into a new one; and the tables' new record for it, as many bytes as the
  // new format holds.
  int record_size;
  LabelRecord (*make_record)(const uint8_t* old);
  std::string (*model_record)(std::string_view old);
  // Whether `after` is what the tables say a run makes of `list`.
  bool (*run_right)(std::string_view list, std::string_view after);
};

inline void RunConverter(const Converter& c, const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view rest = Bytes(data + 1, size - 1);
  if (data[0] != kAsIs && data[0] != kFullList) {
    const auto n = static_cast<std::size_t>(c.record_size);
    for (std::size_t at = 0; at + n <= rest.size(); at += n) {
      const LabelRecord made = c.make_record(reinterpret_cast<const uint8_t*>(rest.data() + at));
      const std::string want = c.model_record(rest.substr(at, n));
      Expect(Bytes(made.bytes.data(), want.size()) == want);
    }
    return;
  }
  const std::string list = data[0] == kAsIs ? std::string(rest) : c.full_list(std::string(rest));
  Files().Clear();
  Files().Put("MORVEK.LST", list);
  std::ostringstream os;
  const bool ended = RunToEnd([&] {
    ConsoleOut out(os, false);
    c.run({}, out);
  });
  Expect(ended && c.run_right(list, Files().Get("MORVEK.LST")));
}

}  // namespace morv
