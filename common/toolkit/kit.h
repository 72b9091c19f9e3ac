// The toolkit's settings that programs set once and operations read.
#pragma once
#include <bitset>
#include <cstdint>

#include "common/text/screen_grid.h"

namespace morv {

struct KitState {
  // Sounds: box hum and falling close sweep; key click on every key read.
  bool window_sound = false;
  bool key_click = false;
  int grow_delay_ms = 0;
  int shadow_colour = kDarkGrey;

  // Keyboard: the idle routine runs while a key is awaited; the last key
  // read (or the key that ended a field, Backspace as 96).
  void (*idle)() = nullptr;
  int last_key = 0;

  // Field input.
  uint8_t pad_char = ' ';
  std::bitset<256> end_keys;
  int prompt_fg = kWhite, prompt_bg = kBlack;
  int edit_fg = kWhite, edit_bg = kBlack;
  bool insert_mode = false;
  // Monochrome adapter: field messages in white instead of light red.
  bool mono = false;

  // Pick list.
  int pick_top_row = 3;
  int pick_rows = 10;
  std::bitset<256> pick_end_keys;
  int pick_frame_fg = kWhite, pick_frame_bg = kBlack;
  int pick_item_fg = kWhite, pick_item_bg = kBlue;
  int pick_high_fg = kWhite, pick_high_bg = kRed;

  // Console output at the cursor.
  int text_fg = kLightGrey, text_bg = kBlack;
};

KitState& Kit();

}  // namespace morv
