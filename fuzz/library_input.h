// What picture_fuzz and library_fuzz share: the picture library FUZZ.SDR and
// FUZZ.SHP made from the input (input_layout.h), the picture state fresh,
// graphics as symbols; and what the library holds by its format: picture i
// the 577 bytes at 577 i of FUZZ.SHP, its name the 16 bytes at 16 i of
// FUZZ.SDR, as many pictures as whole names.
#pragma once
#include <chafa.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/graphics/graphics_screen.h"
#include "common/list/picture_library.h"
#include "common/toolkit/kit.h"
#include "editor/library_choice.h"
#include "editor/pictures.h"
#include "editor/start_up.h"
#include "fuzz/harness.h"

namespace morv {

struct LibraryInput {
  std::string_view names, pictures;  // FUZZ.SDR, FUZZ.SHP

  int NameCount() const { return static_cast<int>(names.size() / kRecordOfName); }
  // Picture i and its name, when both files hold them whole.
  bool Holds(int i) const {
    return i >= 0 && i < NameCount() && (std::size_t(i) + 1) * kRecordOfPicture <= pictures.size();
  }
  std::string_view Picture(int i) const { return pictures.substr(std::size_t(i) * kRecordOfPicture, kRecordOfPicture); }
  std::string_view Name(int i) const { return names.substr(std::size_t(i) * kRecordOfName, kRecordOfName); }

  static constexpr std::size_t kRecordOfPicture = 577, kRecordOfName = 16;
};

// `size` is at least 1.
inline LibraryInput PutLibrary(const uint8_t* data, std::size_t size) {
  static const bool kGraphicsSet = [] {
    setenv("MORVEK_GRAPHICS", "symbols", 1);
    setenv("TERM", "xterm", 1);
    // chafa's thread pool would spend each run starting and stopping threads.
    chafa_set_n_threads(1);
    return true;
  }();
  (void)kGraphicsSet;
  const std::size_t names = std::min(size - 1, std::size_t{data[0]} * kPictureNameSize);
  ResetMorvek();
  Files().Clear();
  Files().Put("FUZZ.SDR", Bytes(data + 1, names));
  Files().Put("FUZZ.SHP", Bytes(data + 1 + names, size - 1 - names));
  return {Bytes(data + 1, names), Bytes(data + 1 + names, size - 1 - names)};
}

}  // namespace morv
