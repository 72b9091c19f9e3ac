// A backend without a terminal: keys come from a script, the screen stays in
// memory. When the script runs out, WaitKey throws KeysExhausted so a test
// that forgot a key ends instead of hanging.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/terminal_charset.h"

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
  void HandOver(std::string_view notice) override {
    ++suspends;
    notices.emplace_back(notice);
  }
  const TerminalCharset& Charset() const override { return charset; }
  ColourPlan Colours() const override { return colours; }
  TerminalArea Area() override { return area; }
  std::string DeviceAttributes(int) override {
    ++attribute_queries;
    return device_attributes;
  }
  std::string GraphicsAttributes(int) override {
    ++graphics_queries;
    return graphics_attributes;
  }
  void ShowImage(std::string_view bytes) override { images.emplace_back(bytes); }
  void EndImage(std::string_view cleanup) override {
    ++image_ends;
    cleanups.emplace_back(cleanup);
  }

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
  // The window as the graphics screen sees it, and the terminal's answers
  // to the attributes queries; the images written and their ends.
  TerminalArea area{80, 25, 8, 16};
  std::string device_attributes, graphics_attributes;
  int attribute_queries = 0, graphics_queries = 0;
  std::vector<std::string> images, cleanups;
  std::vector<std::string> notices;  // of HandOver
  // The terminal's character set and colours, as the terminal backend has them.
  TerminalCharset charset;
  ColourPlan colours{ColourMode::kAnsi16, true};
  int image_ends = 0;

 private:
  int polls_ = 0;
};

}  // namespace morv
