// morvlift: converts a version 6 list to version 7.
#include <memory>

#include "common/platform/alsa_speaker.h"
#include "common/program_info.h"
#include "convert/lift.h"
#include "convert/program.h"

int main(int argc, char** argv) {
  const morv::ProgramArgs args = morv::ProgramArguments(argc, argv);
  // The chirp sounds through the sound device where there is one.
  std::unique_ptr<morv::Speaker> speaker = morv::OpenSpeaker();
  morv::SetSpeaker(speaker.get());
  int code = morv::RunOnConsole(args, morv::RunLift);
  morv::SetSpeaker(nullptr);
  return code;
}
