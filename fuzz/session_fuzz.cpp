// A whole morvek session on a list from outside: MORVEK.LST is the input,
// both the settings and the list the editor opens. Start-up reads the
// settings and the names; then the first labels are loaded with F9, shown,
// re-formatted with F1 and F7 and printed, and F5 Auto reads and prints
// every label. Nothing is saved: the list must be as it was, but for the
// settings bytes the setup screen writes. Slower than list_fuzz, and deeper.
#include <string>
#include <string_view>
#include <vector>

#include "common/list/list_file.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/kit.h"
#include "editor/command_loop.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/start_up.h"
#include "fuzz/harness.h"

namespace morv {
namespace {

// The bytes of `after` that differ from `before` are settings bytes.
bool SettingsAloneChanged(std::string_view before, std::string_view after) {
  if (before.size() != after.size()) return false;
  for (std::size_t at = 0; at < before.size(); ++at) {
    const bool setting = at == kNextLabelByte || at == kScreenModeByte || at == kOverlayScreenByte ||
                         at == kSoundToggleByte || at == kEraseOnExitByte || at == kRunSetupByte;
    if (before[at] != after[at] && !setting) return false;
  }
  return true;
}

std::vector<int> Script() {
  // The setup screen, where the settings ask for it (else the next line).
  std::vector<int> keys{kEnter};
  for (int k = 0; k < 4; ++k) {
    keys.insert(keys.end(), {kF9, 'L'});
    keys.insert(keys.end(), static_cast<std::size_t>(k), kDown);
    keys.insert(keys.end(), {kEnter, kF1, kF7, kDown, kF1, kF7, kF5, kRight, kRight, kEnter});
  }
  keys.insert(keys.end(), {kF5, kRight, kEnter, kF10, 'Y'});
  return keys;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  static const std::vector<int> kScript = Script();
  ResetMorvek();
  Files().Clear();
  const std::string_view list = Bytes(data, size);
  Files().Put(kDefaultList, list);
  // Typed ahead, as a quick user types: the title flash of F9 ends at once.
  FuzzBackend().typed_ahead = true;
  FuzzBackend().keys.assign(kScript.begin(), kScript.end());
  RunToEnd([] { RunMorvek({}); });
  ResetMorvek();
  Expect(SettingsAloneChanged(list, Files().Get(kDefaultList)));
  return 0;
}
