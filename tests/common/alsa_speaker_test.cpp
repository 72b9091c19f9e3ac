/*
 * Tests the sound output from the samples up to the choice of speaker. SquareWave is checked on
 * plain numbers, AlsaSpeaker on device names that cannot open and on ALSA's null device, and
 * DeferredSpeaker with a recording speaker in place of a device. Standard error is captured around
 * the ALSA calls, because the library may print its own messages there.
 */
#include "common/platform/alsa_speaker.h"

#include <gtest/gtest.h>
#include <stdlib.h>


namespace morv {
namespace {

TEST(AlsaSpeaker, SquareWaveHasTheLengthAndPeriodAsked) {
  double phase = 0;
  std::vector<short> samples;
  SquareWave(441, 100, phase, samples);  // 50 samples a period at 22050 Hz
  // 100 ms at 22050 samples a second are 2205; at 50 samples a period the first 25 are high, so
  // sample 30 is low.
  ASSERT_EQ(samples.size(), 2205u);
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += samples[i] != samples[i - 1];
  EXPECT_NEAR(changes, 88, 1);  // two a period, 44.1 periods
  EXPECT_GT(samples[0], 0);
  EXPECT_LT(samples[30], 0);
  // The next tone carries on where this one stopped.
  double before = phase;
  SquareWave(441, 1, phase, samples);
  EXPECT_EQ(samples[0] > 0, before < 0.5);
  SquareWave(0, 10, phase, samples);
  // 10 ms are 220.5 samples, cut to 220. The exact match also shows that each call replaces the
  // vector's contents.
  EXPECT_EQ(samples, std::vector<short>(220, 0));
  SquareWave(20000, 10, phase, samples);  // above what the rate can carry
  EXPECT_EQ(samples, std::vector<short>(220, 0));
}

TEST(AlsaSpeaker, NoDeviceMeansSilenceWithoutAWord) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(AlsaSpeaker::Open("hw:97,5"), nullptr);
  EXPECT_EQ(AlsaSpeaker::Open("no-such-device"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AlsaSpeaker, PlaysRunsOfTonesOnADevice) {
  // ALSA's null device takes samples as a card would, without the clock.
  testing::internal::CaptureStderr();
  auto speaker = AlsaSpeaker::Open("null");
  if (!speaker) {
    // Ends the capture before the skip, or standard error would stay redirected for later tests.
    testing::internal::GetCapturedStderr();
    GTEST_SKIP() << "no ALSA null device";
  }
  for (int i = 0; i < 10; ++i) speaker->Tone(500 + 100 * i, 30);
  speaker->Tone(0, 5);
  speaker->Tone(100, 5);
  // Closes the device while the capture still runs, so that messages from closing count too.
  speaker.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AlsaSpeaker, TheDeviceOpensAtTheFirstToneOnlyAndOnce) {
  // Static so that the lambdas can reach them without a capture.
  static int opens;
  static RecordingSpeaker* device;
  opens = 0;
  DeferredSpeaker speaker([]() -> std::unique_ptr<Speaker> {
    ++opens;
    auto d = std::make_unique<RecordingSpeaker>();
    device = d.get();
    return d;
  });
  speaker.Silence();
  EXPECT_EQ(opens, 0);
  speaker.Tone(500, 50);
  speaker.Tone(100, 5);
  speaker.Silence();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(device->tones, (std::vector<std::pair<int, int>>{{500, 50}, {100, 5}}));
  EXPECT_EQ(device->silences, 1);

  opens = 0;
  DeferredSpeaker none([]() -> std::unique_ptr<Speaker> {
    ++opens;
    return nullptr;
  });
  // A failed opening is not tried again at the second tone.
  none.Tone(500, 50);
  none.Tone(500, 50);
  EXPECT_EQ(opens, 1);
}

TEST(AlsaSpeaker, SoundOffGivesTheSilentSpeaker) {
  setenv("MORVEK_SOUND", "off", 1);
  auto speaker = OpenSpeaker();
  unsetenv("MORVEK_SOUND");
  EXPECT_NE(dynamic_cast<SilentSpeaker*>(speaker.get()), nullptr);
}

}  // namespace
}  // namespace morv
