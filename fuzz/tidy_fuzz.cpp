// morvtidy on a list from outside: the start-up checks, LoadNames, the
// browser's preview of each record under the cursor, and the rebuilds that
// delete, sort or only sort. The input's first byte picks the way
// (TidyWay), the rest is MORVEK.LST.
#include <vector>

#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "maintenance/start_up.h"
#include "maintenance/tidy_main.h"
#include "maintenance/tidy_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  // Tags here and there, a rebuild, then another round over the new list.
  static const std::vector<int> kBrowse{kSpace, kDown, kDown, kSpace, kPgDn, kSpace, kEnd, kSpace, kUp, kHome,
                                        kDown,  kEnter, kDown, kSpace, kPgDn, kUp,   kEnter, kEsc};
  std::vector<int> keys;
  switch (data[0] % 3) {
    case kOnlySort: keys = {'Y'}; break;
    case kDelete: keys = {'N', 'N'}; break;
    default: keys = {'N', 'Y'}; break;
  }
  keys.insert(keys.end(), kBrowse.begin(), kBrowse.end());
  ResetToolkit();
  ResetTidy();
  Files().Clear();
  Files().Put(std::string(kDefaultList), Bytes(data + 1, size - 1));
  FuzzBackend().keys.assign(keys.begin(), keys.end());
  RunToEnd([] { Run({"morvtidy"}); });
  ResetTidy();
  return 0;
}
