#include "common/toolkit/keyboard.h"

#include <deque>

#include "common/platform/backend.h"
#include "common/platform/speaker.h"
#include "common/toolkit/console.h"
#include "common/toolkit/kit.h"
#include "common/toolkit/screen.h"

namespace morv {
namespace {
constexpr int kPollMs = 50;
constexpr int kClickHz = 100;
constexpr int kClickMs = 5;

// Keys EscTypedAhead took from the terminal, not yet read.
std::deque<int> g_typed_ahead;

// The next key: one typed ahead during a wait, else one from the terminal,
// the idle routine run while none comes (with `idle`).
int NextKey(bool idle) {
  Refresh();
  int k;
  if (!g_typed_ahead.empty()) {
    k = g_typed_ahead.front();
    g_typed_ahead.pop_front();
  } else {
    while ((k = TheBackend().WaitKey(kPollMs)) < 0) {
      if (idle && Kit().idle) {
        Kit().idle();
        Refresh();
      }
    }
  }
  Kit().last_key = k;
  return k;
}
}  // namespace

int ReadKeyDirect() { return NextKey(false); }

int ReadKey() {
  const int k = NextKey(true);
  if (Kit().key_click) TheSpeaker().Tone(kClickHz, kClickMs);
  return k;
}

bool KeyPressed() { return !g_typed_ahead.empty() || TheBackend().KeyWaiting(); }

bool EscTypedAhead() {
  while (TheBackend().KeyWaiting()) {
    const int k = TheBackend().WaitKey(0);
    if (k < 0) break;  // the rest of a key's sequence is still on its way
    if (k == kEsc) return true;
    g_typed_ahead.push_back(k);
  }
  return false;
}

KeySet Keys(std::initializer_list<int> keys) {
  KeySet s;
  for (int k : keys) s.set(static_cast<std::size_t>(k & 0xFF));
  return s;
}

int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

int ReadKeyFrom(const KeySet& set, bool echo) {
  for (;;) {
    int k = UpperKey(ReadKey());
    if (k < 0 || k > 255 || !set.test(static_cast<std::size_t>(k))) continue;
    if (echo) {
      ConWrite(std::string(1, static_cast<char>(k)));
      ConLineEnd();
    }
    return k;
  }
}

void ResetKeyboard() { g_typed_ahead.clear(); }

}  // namespace morv
