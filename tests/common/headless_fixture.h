// A fixture for toolkit screen tests: the toolkit reset, keys from a script,
// the speaker recorded, and a copy of the screen taken before every key is
// read (the idle routine runs once per key on the headless backend).
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/platform/speaker.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/kit_reset.h"
#include "common/toolkit/screen.h"

namespace morv {

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    backend.keys.clear();
    speaker.tones.clear();
    seen.clear();
    SetBackend(&backend);
    SetSpeaker(&speaker);
    current = this;
    Kit().idle = [] { current->seen.push_back(TheScreen()); };
  }
  void TearDown() override {
    SetBackend(nullptr);
    SetSpeaker(nullptr);
    current = nullptr;
  }

  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) backend.Push(k);
  }
  // The screen as it was while the program waited for key `n` (from 0).
  const ScreenBuffer& Before(std::size_t n) const { return seen.at(n); }
  int Beeps() const {
    int n = 0;
    for (auto [hz, ms] : speaker.tones) n += hz == 500 && ms == 50;
    return n;
  }

  HeadlessBackend backend;
  RecordingSpeaker speaker;
  std::vector<ScreenBuffer> seen;
  static inline HeadlessFixture* current = nullptr;
};

}  // namespace morv
