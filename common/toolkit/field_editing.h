// The editing engine behind the input fields: one line of `width` cells after
// a prompt, edited by the keys of the toolkit's field rules.
#pragma once
#include <string>
#include <string_view>

namespace morv {

struct FieldPlace {
  int col, row, width;
  std::string_view prompt;
  int box_style;
};

// What a field kind stores for a typed key at cursor position `pos`; -1
// refuses the key.
using FieldFilter = int (*)(int key, int pos);

// Edits `initial` until the field ends; returns the text without its trailing
// fill characters and leaves the ending key in Kit().last_key.
std::string EditField(const FieldPlace& place, std::string_view initial, FieldFilter filter);

// The column where a prompt of `prompt_len` followed by `width` cells starts,
// moved left so that the cells end by column 80.
int FitStart(int col, int prompt_len, int width);

// True for a key of Kit().end_keys.
bool InEndKeys(int key);

// Ends a field or choice with `key`: Backspace is left as kBackspaceEnded.
void SetEndingKey(int key);

// The sound of a rejected key.
void Beep();

}  // namespace morv
