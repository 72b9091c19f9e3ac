/*
 * Plays square-wave tones through ALSA, whose functions are looked up at run time into one shared
 * table. OpenSpeaker puts the opening of the device into a lambda; Open then gets the table, opens
 * and sets up the device, and returns null if a step fails. Tone has SquareWave fill the sample
 * buffer and pushes it to the device in a loop, keeping the wave's phase for the next tone.
 * Standard error is pointed at /dev/null while the device is opened or closed.
 */
#include "common/platform/alsa_speaker.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/platform/shared_library.h"

namespace morv {
namespace {

constexpr short kAmplitude = 6000;
constexpr unsigned kLatencyUs = 50000;

// What the speaker takes of ALSA, loaded at the first tone.
struct Alsa {
  decltype(&snd_lib_error_set_handler) lib_error_set_handler;
  decltype(&snd_pcm_open) pcm_open;
  decltype(&snd_pcm_nonblock) pcm_nonblock;
  decltype(&snd_pcm_set_params) pcm_set_params;
  decltype(&snd_pcm_sw_params_malloc) pcm_sw_params_malloc;
  decltype(&snd_pcm_sw_params_free) pcm_sw_params_free;
  decltype(&snd_pcm_sw_params_current) pcm_sw_params_current;
  decltype(&snd_pcm_sw_params_set_start_threshold) pcm_sw_params_set_start_threshold;
  decltype(&snd_pcm_sw_params) pcm_sw_params;
  decltype(&snd_pcm_writei) pcm_writei;
  decltype(&snd_pcm_recover) pcm_recover;
  decltype(&snd_pcm_drain) pcm_drain;
  decltype(&snd_pcm_close) pcm_close;
};

// nullptr without the library: the speaker is silent then.
const Alsa* LoadedAlsa() {
  // Runs once: a failed load is remembered too, so later calls return nullptr without trying
  // again.
  static const std::optional<Alsa> alsa = []() -> std::optional<Alsa> {
    // Static because the pointers in the table lead into the library, which has to stay loaded as
    // long as they are used.
    static SharedLibrary lib("libasound.so.2");
    Alsa a;
    const bool taken =
        lib.Take(a.lib_error_set_handler, "snd_lib_error_set_handler") && lib.Take(a.pcm_open, "snd_pcm_open") &&
        lib.Take(a.pcm_nonblock, "snd_pcm_nonblock") && lib.Take(a.pcm_set_params, "snd_pcm_set_params") &&
        lib.Take(a.pcm_sw_params_malloc, "snd_pcm_sw_params_malloc") &&
        lib.Take(a.pcm_sw_params_free, "snd_pcm_sw_params_free") &&
        lib.Take(a.pcm_sw_params_current, "snd_pcm_sw_params_current") &&
        lib.Take(a.pcm_sw_params_set_start_threshold, "snd_pcm_sw_params_set_start_threshold") &&
        lib.Take(a.pcm_sw_params, "snd_pcm_sw_params") && lib.Take(a.pcm_writei, "snd_pcm_writei") &&
        lib.Take(a.pcm_recover, "snd_pcm_recover") && lib.Take(a.pcm_drain, "snd_pcm_drain") &&
        lib.Take(a.pcm_close, "snd_pcm_close");
    if (!taken) return std::nullopt;
    return a;
  }();
  return alsa ? &*alsa : nullptr;
}

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Some ALSA plugins write to standard error themselves; on a curses screen
// that would land in the middle of the picture.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

bool SetUp(const Alsa& alsa, snd_pcm_t* pcm) {
  if (alsa.pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSpeakerRate, 1,
                          kLatencyUs) < 0)
    return false;
  // Start on the first sample: a 5 ms click must sound without a full buffer.
  snd_pcm_sw_params_t* sw = nullptr;
  if (alsa.pcm_sw_params_malloc(&sw) < 0) return false;
  // The current values are fetched first, so installing the structure changes the start threshold
  // alone.
  const bool set = alsa.pcm_sw_params_current(pcm, sw) == 0 &&
                   alsa.pcm_sw_params_set_start_threshold(pcm, sw, 1) == 0 && alsa.pcm_sw_params(pcm, sw) == 0;
  alsa.pcm_sw_params_free(sw);
  return set;
}

}  // namespace

void SquareWave(int hz, int ms, double& phase, std::vector<short>& out) {
  // Multiplied before dividing, so that short tones keep their length: 5 ms give 5 * 22050 / 1000
  // = 110 samples.
  long count = static_cast<long>(ms) * kSpeakerRate / 1000;
  out.assign(static_cast<std::size_t>(std::max(0L, count)), 0);
  // The buffer is already zero here, so a rest is that many silent samples and the phase stands
  // still.
  if (hz <= 0 || hz * 2 > kSpeakerRate) return;
  double step = static_cast<double>(hz) / kSpeakerRate;
  for (short& s : out) {
    s = phase < 0.5 ? kAmplitude : static_cast<short>(-kAmplitude);
    phase += step;
    // One subtraction is enough, as the step is at most 0.5. At 1000 Hz it is about 0.045, a
    // period of some 22 samples.
    if (phase >= 1) phase -= 1;
  }
}

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(const char* device) {
  const Alsa* alsa = LoadedAlsa();
  if (!alsa) return nullptr;
  alsa->lib_error_set_handler(QuietAlsa);
  QuietStderr quiet;
  snd_pcm_t* pcm = nullptr;
  // Opened without waiting: a device busy elsewhere means silence, not a hang.
  if (alsa->pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  // Back to blocking once open: the write in Tone then waits for room in the device's buffer,
  // which paces the tones.
  if (alsa->pcm_nonblock(pcm, 0) < 0 || !SetUp(*alsa, pcm)) {
    alsa->pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(pcm));
}

AlsaSpeaker::~AlsaSpeaker() {
  QuietStderr quiet;
  LoadedAlsa()->pcm_drain(pcm_);
  LoadedAlsa()->pcm_close(pcm_);
}

void AlsaSpeaker::Tone(int hz, int ms) {
  SquareWave(hz, ms, phase_, samples_);
  const short* p = samples_.data();
  snd_pcm_uframes_t left = samples_.size();
  while (left > 0) {
    // May take fewer samples than offered, hence the loop; with one channel a frame is one short,
    // so the count moves the pointer directly.
    snd_pcm_sframes_t n = LoadedAlsa()->pcm_writei(pcm_, p, left);
    if (n < 0) {
      // An underrun between tones is normal; anything else drops the tone.
      if (LoadedAlsa()->pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return;
      continue;
    }
    p += n;
    left -= static_cast<snd_pcm_uframes_t>(n);
  }
}

std::unique_ptr<Speaker> OpenSpeaker() {
  const char* setting = std::getenv("MORVEK_SOUND");
  // Only the exact word "off" silences it; when the variable is unset or holds anything else, the
  // device is tried.
  if (setting && std::strcmp(setting, "off") == 0) return std::make_unique<SilentSpeaker>();
  return std::make_unique<DeferredSpeaker>([]() -> std::unique_ptr<Speaker> { return AlsaSpeaker::Open("default"); });
}

}  // namespace morv
