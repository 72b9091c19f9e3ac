#include "common/platform/alsa_speaker.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace morv {
namespace {

constexpr short kAmplitude = 6000;
constexpr unsigned kLatencyUs = 50000;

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

bool SetUp(snd_pcm_t* pcm) {
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSpeakerRate, 1,
                         kLatencyUs) < 0)
    return false;
  // Start on the first sample: a 5 ms click must sound without a full buffer.
  snd_pcm_sw_params_t* sw;
  snd_pcm_sw_params_alloca(&sw);
  return snd_pcm_sw_params_current(pcm, sw) == 0 && snd_pcm_sw_params_set_start_threshold(pcm, sw, 1) == 0 &&
         snd_pcm_sw_params(pcm, sw) == 0;
}

}  // namespace

void SquareWave(int hz, int ms, double& phase, std::vector<short>& out) {
  long count = static_cast<long>(ms) * kSpeakerRate / 1000;
  out.assign(static_cast<std::size_t>(std::max(0L, count)), 0);
  if (hz <= 0 || hz * 2 > kSpeakerRate) return;
  double step = static_cast<double>(hz) / kSpeakerRate;
  for (short& s : out) {
    s = phase < 0.5 ? kAmplitude : static_cast<short>(-kAmplitude);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(const char* device) {
  snd_lib_error_set_handler(QuietAlsa);
  QuietStderr quiet;
  snd_pcm_t* pcm = nullptr;
  // Opened without waiting: a device busy elsewhere means silence, not a hang.
  if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (snd_pcm_nonblock(pcm, 0) < 0 || !SetUp(pcm)) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(pcm));
}

AlsaSpeaker::~AlsaSpeaker() {
  QuietStderr quiet;
  snd_pcm_drain(pcm_);
  snd_pcm_close(pcm_);
}

void AlsaSpeaker::Tone(int hz, int ms) {
  SquareWave(hz, ms, phase_, samples_);
  const short* p = samples_.data();
  snd_pcm_uframes_t left = samples_.size();
  while (left > 0) {
    snd_pcm_sframes_t n = snd_pcm_writei(pcm_, p, left);
    if (n < 0) {
      // An underrun between tones is normal; anything else drops the tone.
      if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return;
      continue;
    }
    p += n;
    left -= static_cast<snd_pcm_uframes_t>(n);
  }
}

std::unique_ptr<Speaker> OpenSpeaker() {
  const char* setting = std::getenv("MORVEK_SOUND");
  if (setting && std::strcmp(setting, "off") == 0) return std::make_unique<SilentSpeaker>();
  return std::make_unique<DeferredSpeaker>([]() -> std::unique_ptr<Speaker> { return AlsaSpeaker::Open("default"); });
}

}  // namespace morv
