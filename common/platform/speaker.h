// The PC speaker: tones of a given length. Real sound through ALSA where a
// device exists, silence otherwise; tests record what was played.
#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace morv {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays `hz` for `ms` milliseconds (blocking for that long where sound is real).
  virtual void Tone(int hz, int ms) = 0;
  virtual void Silence() = 0;
  // Known to make no sound: what only keeps the screen in step with a tone
  // can be left out.
  virtual bool Silent() const { return false; }
};

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, int) override {}
  void Silence() override {}
  bool Silent() const override { return true; }
};

// Opens the real speaker at the first tone: a run that makes no sound never
// loads the sound library. An opening that gives nothing is not tried again.
class DeferredSpeaker : public Speaker {
 public:
  using Opener = std::unique_ptr<Speaker> (*)();
  explicit DeferredSpeaker(Opener open) : open_(open) {}
  void Tone(int hz, int ms) override {
    if (!device_) device_ = open_();
    if (!device_) device_ = std::make_unique<SilentSpeaker>();
    device_->Tone(hz, ms);
  }
  void Silence() override {
    if (device_) device_->Silence();
  }
  bool Silent() const override { return device_ && device_->Silent(); }

 private:
  Opener open_;
  std::unique_ptr<Speaker> device_;
};

class RecordingSpeaker : public Speaker {
 public:
  void Tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  void Silence() override { ++silences; }
  std::vector<std::pair<int, int>> tones;
  int silences = 0;
};

Speaker& TheSpeaker();
void SetSpeaker(Speaker* speaker);

}  // namespace morv
