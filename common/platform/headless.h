// A backend without a terminal: keys come from a script, the screen stays in
// memory. When the script runs out, WaitKey throws KeysExhausted so a test
// that forgot a key ends instead of hanging.
#pragma once
#include <deque>
#include <stdexcept>
#include <string_view>

#include "common/platform/backend.h"

namespace morv {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("key script exhausted") {}
};

class HeadlessBackend : public Backend {
 public:
  void Present(const ScreenBuffer&) override { ++presents; }
  int WaitKey(int timeout_ms) override;
  bool KeyWaiting() override { return typed_ahead && !keys.empty(); }
  void Delay(int ms) override { delayed_ms += ms; }
  int DisplayCode() const override { return display_code; }
  bool AnsiLoaded() const override { return ansi_loaded; }
  void Suspend() override { ++suspends; }
  void Resume() override { ++resumes; }

  void Push(int key) { keys.push_back(key); }
  // Each byte of `text` as its own key; bytes of 128 and above as typed
  // characters (TypedChar), as the terminal reports them.
  void Type(std::string_view text);

  std::deque<int> keys;
  // WaitKey returns -1 this many times before each key (lets idle routines run).
  int idle_polls_per_key = 1;
  int display_code = 8;
  // The scripted keys count as typed ahead (KeyWaiting) rather than typed
  // only when the program waits for them.
  bool typed_ahead = false;
  bool ansi_loaded = true;
  int presents = 0, suspends = 0, resumes = 0;
  long delayed_ms = 0;

 private:
  int polls_ = 0;
};

}  // namespace morv
