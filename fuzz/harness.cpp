/*
 * Holds the backend, speaker and memory files that all runs in the process share, and installs
 * them before the first run.
 */
#include "fuzz/harness.h"

#include <stdlib.h>

#include <memory>

#include "common/dos_files.h"
#include "common/platform/speaker.h"

namespace morv {
namespace {

HeadlessBackend g_backend;
SilentSpeaker g_speaker;
std::unique_ptr<MemFiles> g_files;

}  // namespace

// Valid only once LLVMFuzzerInitialize has created the files; until then the pointer is null.
MemFiles& Files() { return *g_files; }

HeadlessBackend& FuzzBackend() { return g_backend; }

}  // namespace morv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace morv;
  SetRunErrorThrows(true);
  SetFreeSpaceForTest(int64_t{1} << 40);
  setenv("MORVEK_PRINTER", "file:/dev/null", 1);
  unsetenv("MORVEK_PRINTER_STATUS");
  SetSpeaker(&g_speaker);
  SetBackend(&g_backend);
  g_files = std::make_unique<MemFiles>();
  return 0;
}
