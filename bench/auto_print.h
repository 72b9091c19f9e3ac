// morvek's Auto print of a bench list as a user gives it: F9, L and Enter
// load the first label (graphic mode on, so every label prints with its
// picture) and F5 opens the print menu, typed ahead; Right and Enter choose
// Auto once the menu asks; F10 once the editor is back after the last label
// (its cursor shown again), and Y at the question.
#pragma once
#include <string>

#include "bench/keys.h"
#include "bench/process_run.h"

namespace morv {

// The steps of keys_after whose times give the print: Auto chosen, and the
// editor back.
constexpr std::size_t kAutoChosen = 0, kPrintDone = 2;

inline Command AutoPrint(const std::string& printer, int labels) {
  using namespace keys;
  return {.args = {Program("morvek")},
          .env = {"MORVEK_PRINTER=" + printer},
          .pty = true,
          .typed = std::string(kF9) + "l\r" + kF5,
          .keys_after = {{"Choose:", std::string(kRight) + "\r"},
                         {"of label " + std::to_string(labels), ""},
                         {"\x1b[?25h", kF10},
                         {"Are you Sure ?", "Y"}}};
}

}  // namespace morv
