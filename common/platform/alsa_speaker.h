// The PC speaker through ALSA: square-wave tones on the default sound device.
// The library is loaded when the device is opened, at the first tone.
#pragma once
#include <memory>
#include <vector>

#include "common/platform/speaker.h"

struct _snd_pcm;  // ALSA's snd_pcm_t

namespace morv {

class AlsaSpeaker : public Speaker {
 public:
  // nullptr when `device` cannot be opened, or ALSA cannot be loaded; ALSA
  // never writes a message.
  static std::unique_ptr<AlsaSpeaker> Open(const char* device);
  ~AlsaSpeaker() override;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

  // Queues the tone; returns once what is queued ahead of it is down to
  // about 50 ms, so a run of tones keeps time.
  void Tone(int hz, int ms) override;
  // A tone stops at its end by itself: nothing is left sounding.
  void Silence() override {}

 private:
  explicit AlsaSpeaker(_snd_pcm* pcm) : pcm_(pcm) {}
  _snd_pcm* pcm_;
  double phase_ = 0;  // position in the wave's period, 0 to 1, kept across tones
  std::vector<short> samples_;
};

// The sample rate tones are made at.
constexpr int kSpeakerRate = 22050;

// `ms` of a square wave of `hz` at kSpeakerRate (silence for hz <= 0 or above
// half the rate), carrying on from `phase`.
void SquareWave(int hz, int ms, double& phase, std::vector<short>& out);

// The speaker for the programs: silent when MORVEK_SOUND=off or no sound
// device can be opened; the device is opened at the first tone.
std::unique_ptr<Speaker> OpenSpeaker();

}  // namespace morv
