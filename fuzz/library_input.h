// What picture_fuzz and library_fuzz share: the picture library FUZZ.SDR and
// FUZZ.SHP made from the input (input_layout.h), the picture state fresh,
// graphics as symbols.
#pragma once
#include <chafa.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/graphics/graphics_screen.h"
#include "common/picture_library.h"
#include "common/toolkit/kit.h"
#include "editor/library_choice.h"
#include "editor/pictures.h"
#include "fuzz/harness.h"

namespace morv {

// `size` is at least 1.
inline void PutLibrary(const uint8_t* data, std::size_t size) {
  static const bool kGraphicsSet = [] {
    setenv("MORVEK_GRAPHICS", "symbols", 1);
    setenv("TERM", "xterm", 1);
    // chafa's thread pool would spend each run starting and stopping threads.
    chafa_set_n_threads(1);
    return true;
  }();
  (void)kGraphicsSet;
  const std::size_t names = std::min(size - 1, std::size_t{data[0]} * kPictureNameSize);
  ResetToolkit();
  ResetPictures();
  ResetLibraryChoice();
  ResetGraphicsScreen();
  Files().Clear();
  Files().Put("FUZZ.SDR", Bytes(data + 1, names));
  Files().Put("FUZZ.SHP", Bytes(data + 1 + names, size - 1 - names));
}

}  // namespace morv
