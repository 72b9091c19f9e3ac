// morvcsv import of a CSV file from outside: every row read and checked,
// then the list written anew. Byte 0 holds the flags of input_layout.h
// (--replace, a list to create, the default list); the rest is the CSV.
#include <sstream>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/toolkit/kit.h"
#include "editor/list_ops.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "tools/csv/morvcsv.h"

namespace morv {
namespace {

// A list of three labels and two free slots.
std::string SmallList() {
  LabelRecord header = BlankRecord();
  header.bytes[kFormatVersionOffset] = kFormatVersion;
  std::string bytes(reinterpret_cast<const char*>(header.bytes.data()), kRecordSize);
  for (const char* name : {"ALPHA", "BETA", "GAMMA", "", ""}) {
    LabelRecord r = BlankRecord();
    r.SetName(name + std::string(kNameMax - std::string(name).size(), ' '));
    r.SetLine(1, name);
    r.SetGraphicFlag(2);
    bytes.append(reinterpret_cast<const char*>(r.bytes.data()), kRecordSize);
  }
  return bytes;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  static const std::string kList = SmallList();
  const uint8_t flags = data[0];
  const std::string list = flags & kDefaultName ? "MORVEK.LST" : "FUZZ.LST";
  ResetToolkit();
  ResetList();
  Files().Clear();
  if (!(flags & kMissingList)) Files().Put(list, kList);
  Files().Put("IN.CSV", Bytes(data + 1, size - 1));
  std::vector<std::string> args{"import"};
  if (flags & kReplace) args.push_back("--replace");
  args.insert(args.end(), {list, "IN.CSV"});
  std::ostringstream out, err;
  RunToEnd([&] { RunCsv(args, out, err); });
  ResetList();
  return 0;
}
