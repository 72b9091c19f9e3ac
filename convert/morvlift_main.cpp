#include <memory>

#include "common/platform/alsa_speaker.h"
#include "convert/lift.h"
#include "convert/program.h"

int main(int argc, char** argv) {
  // The chirp sounds through the sound device where there is one.
  std::unique_ptr<morv::Speaker> speaker = morv::OpenSpeaker();
  morv::SetSpeaker(speaker.get());
  int rc = morv::ConsoleMain(argc, argv, morv::RunLift);
  morv::SetSpeaker(nullptr);
  return rc;
}
