// Terminal bytes from outside decoded into KeyCodes, and the device and
// graphics attributes replies among them read for sixel: byte 0 is how many bytes
// come between two pauses of the terminal (0: none), the rest the bytes.
// The decoder has learned a terminal's own sequences (as from terminfo),
// among them one that begins another. Every key given must be a KeyCode or
// a typed character.
#include "common/graphics/graphics_mode.h"
#include "common/platform/key_decoder.h"
#include "common/text/key_codes.h"
#include "common/toolkit/keyboard.h"
#include "fuzz/harness.h"

namespace {

void TakeAll(morv::KeyDecoder& decoder) {
  for (int key; (key = decoder.Take()) >= 0;)
    morv::Expect(key <= (morv::kTypedChar | 0xFF));
  if (auto attributes = decoder.TakeDeviceAttributes()) morv::ReportsSixel(*attributes);
  if (auto graphics = decoder.TakeGraphicsAttributes())
    if (auto limit = morv::SixelLimit(*graphics)) morv::Expect(limit->width > 0 && limit->height > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  const std::size_t pause_every = data[0];
  KeyDecoder decoder;
  // The FreeBSD console's F1, Ins, PgUp and PgDn, a learned F11 without a
  // KeyCode, and a sequence that begins another.
  for (auto [sequence, key] : {std::pair{"\x1b[M", int{kF1}}, {"\x1b[L", int{kIns}}, {"\x1b[I", int{kPgUp}},
                               {"\x1b[G", int{kPgDn}}, {"\x1b[23~", -1}, {"\x1b[2~", int{kIns}},
                               {"\x1b[2~5", int{kF5}}})
    decoder.Learn(sequence, key);
  for (std::size_t i = 1; i < size; ++i) {
    decoder.Feed(data[i]);
    if (pause_every && i % pause_every == 0) decoder.Timeout();
    TakeAll(decoder);
  }
  decoder.Timeout();
  TakeAll(decoder);
  Expect(!decoder.Pending());
  return 0;
}
