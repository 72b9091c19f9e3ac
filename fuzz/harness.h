// What the harnesses share: set up once per process, the files in memory,
// the headless backend with a key script, and the end of one run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/platform/headless.h"
#include "common/run_error.h"
#include "fuzz/mem_files.h"

namespace morv {

// LLVMFuzzerInitialize (harness.cpp), once before the first run: the
// run-time stop as an exception, the memory files, room on the disk, no
// sound, a printer that swallows everything, and the headless backend.

MemFiles& Files();
// The backend of every run; a run sets its key script in `keys`.
HeadlessBackend& FuzzBackend();

inline std::string_view Bytes(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs one program run to its end; the ways the programs end by design (the
// run-time stop, the key script used up) end it too. Anything else
// (a crash, an exception of another kind) is the harness's finding. True
// when the run came to its own end.
template <class Run>
bool RunToEnd(Run run) {
  try {
    run();
    return true;
  } catch (const RunErrorStop&) {
  } catch (const KeysExhausted&) {
  }
  return false;
}

// What a harness checks of a run besides that it did not crash; false is
// its finding.
inline void Expect(bool holds) {
  if (!holds) std::abort();
}

}  // namespace morv
