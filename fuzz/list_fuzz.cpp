// morvek's list reader on a list from outside: MORVEK.LST (the input) read as
// at start-up, the settings and the names, the editor drawn; then every label
// and the free slot after them read as F9 loads one, and shown in the
// graphic mode its flag gives. Each step is held against the format's
// tables (list_model.h) and the editor's line layout written out here: the
// settings as their rules read them, the names as stored, and each line on
// the screen and in the label the record's text, trimmed and aligned in its
// mode's field. session_fuzz runs the same list through a whole session.
#include <string>
#include <string_view>

#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"
#include "editor/edit_screen.h"
#include "editor/list_ops.h"
#include "editor/start_up.h"
#include "fuzz/harness.h"
#include "fuzz/list_model.h"

namespace morv {
namespace {

using namespace model;

constexpr const char* kModeName[5] = {"", "  Normal  ", "Condensed ", "Underlined", " Enlarged "};

bool SettingsAsRead(std::string_view list) {
  const EditorSettings& s = List().Settings;
  const auto b = [&](int at) { return Byte(list, at); };
  return s.NextLabel == std::min<int>(b(1), 216) && s.ScreenMode == (b(2) > 2 ? 1 : b(2)) &&
         s.OverlayScreen == (b(3) > 2 ? 0 : b(3)) && s.SoundToggle == (b(4) == 1) && s.EraseOnExit == (b(5) == 1) &&
         s.RunSetup == (b(10) == 1);
}

bool NamesAsStored(std::string_view list) {
  const int count = LabelCount(list);
  if (List().LabelCount != count) return false;
  for (int k = 1; k <= count; ++k)
    if (List().NameTable[static_cast<std::size_t>(k)] != Text(Record(list, k), kName)) return false;
  return true;
}

// Each line of `record`, in the layout with or without a picture, on its
// screen row and in the label.
bool ShownAsStored(std::string_view record, bool picture) {
  for (int i = 0; i < kLines; ++i) {
    const uint8_t stored_mode = Byte(record, kModes.offset + i);
    const int mode = LaidOutMode(stored_mode);
    const int start = kFieldStart[picture][mode], row = 11 + i;
    const std::string want = Aligned(Trimmed(Text(record, kLine[i])), Byte(record, kJustifications.offset + i),
                                     kFieldWidth[picture][mode]);
    const int on_row = std::min<int>(static_cast<int>(want.size()), kCols + 1 - start);
    if (List().LabelBuffer.Line(i + 1) != want || TheScreen().Text(5, row, 10) != kModeName[mode] ||
        TheScreen().Text(start, row, on_row) != want.substr(0, static_cast<std::size_t>(on_row)))
      return false;
  }
  return true;
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  ResetMorvek();
  Files().Clear();
  const std::string_view list = Bytes(data, size);
  Files().Put(kDefaultList, list);
  RunToEnd([&] {
    ReadSettings();
    Expect(list.size() > kRunSetupByte && SettingsAsRead(list));
    OpenList();
    Expect(NamesAsStored(list));
    ApplyScreenMode(List().Settings.ScreenMode);
    DrawEditor();
    bool picture = false;
    for (int k = 1; k <= List().LabelCount + 1 && ReadLabel(k); ++k) {
      const std::string_view record = model::Record(list, k);
      const uint8_t flag = model::Byte(record, model::kFlag.offset);
      if (flag == 1 || flag == 2) picture = flag == 1;
      ApplyGraphicMode(List().LabelBuffer.GraphicFlag());
      ShowAllLines();
      Expect(ShownAsStored(record, picture));
    }
  });
  ResetMorvek();
  return 0;
}
