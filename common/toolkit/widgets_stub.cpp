// Placeholder bodies until the widgets land.
#include "common/toolkit/fields.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/keyboard.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/pick_list.h"

namespace morv {
// The field functions hand back the initial value without drawing or reading a key, so
// Kit().last_key keeps its earlier value.
std::string FieldText(int, int, int, std::string_view, int, std::string_view initial) { return std::string(initial); }
std::string FieldUpper(int, int, int, std::string_view, int, std::string_view initial) { return std::string(initial); }
bool FieldYesNo(int, int, std::string_view, int, bool initial) { return initial; }
int32_t FieldNumber(int, int, int, std::string_view, int, int32_t initial, int32_t, int32_t) { return initial; }
int FieldChoose(int, int, std::string_view, std::string_view, int initial) { return initial; }
// Reports the first entry with key 27, Escape in ASCII, without waiting.
PickResult PickFromList(std::span<const std::string>) { return {1, 27}; }
// Opens no window but still waits for a key, so last_key is updated.
int MessageBox(int, int, int, int, std::string_view, bool) { return ReadKey(); }
int MessageBoxWide(int, int, int, int, std::string_view) { return ReadKey(); }
}  // namespace morv
