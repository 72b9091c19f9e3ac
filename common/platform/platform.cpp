/*
 * Holds the current backend and speaker for the whole program; until one is set, a headless and a
 * silent default answer.
 */
#include "common/platform/backend.h"
#include "common/platform/headless.h"
#include "common/platform/speaker.h"
#include "common/platform/terminal_charset.h"

namespace morv {
namespace {
HeadlessBackend g_default_backend;
SilentSpeaker g_default_speaker;
Backend* g_backend = &g_default_backend;
Speaker* g_speaker = &g_default_speaker;
}  // namespace

const TerminalCharset& Backend::Charset() const {
  static const TerminalCharset utf8;
  return utf8;
}

Backend& TheBackend() { return *g_backend; }
// Not owned: a backend must be unset with null, which restores the default, before it is
// destroyed.
void SetBackend(Backend* backend) { g_backend = backend ? backend : &g_default_backend; }
Speaker& TheSpeaker() { return *g_speaker; }
void SetSpeaker(Speaker* speaker) { g_speaker = speaker ? speaker : &g_default_speaker; }

}  // namespace morv
