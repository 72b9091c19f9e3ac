/*
 * Hands out queued keys in order, with -1 answers before each, whatever the timeout.
 */
#include "common/platform/headless.h"

#include "common/text/key_codes.h"

namespace morv {

int HeadlessBackend::WaitKey(int) {
  // With 1, calls give -1, key, -1, key.
  if (polls_ < idle_polls_per_key) {
    ++polls_;
    return -1;
  }
  polls_ = 0;
  if (keys.empty()) throw KeysExhausted();
  int k = keys.front();
  keys.pop_front();
  return k;
}

void HeadlessBackend::Type(std::string_view text) {
  for (unsigned char c : text) keys.push_back(c >= 128 ? TypedChar(c) : c);
}

}  // namespace morv
