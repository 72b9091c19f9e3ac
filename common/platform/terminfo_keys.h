// The keys of the terminal's own description: what its terminfo entry says
// F1 to F12 and the cursor and editing keys send, taught to a KeyDecoder
// beside its built-in sequences (which stay for entries that lack a key).
#pragma once
#include "common/platform/key_decoder.h"

namespace morv {

// From the terminfo entry loaded now (setupterm, newterm).
void LearnTerminfoKeys(KeyDecoder& decoder);

}  // namespace morv
