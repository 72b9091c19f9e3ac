// Start-up and the main sequence of morvek.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morv {

// The arguments upper-cased and joined, cut at 255 characters.
std::string BuildCommandText(const std::vector<std::string>& args);
// Takes "/L" and its four characters out of the text; the count of label
// records for a new list, 1 to 1000 (1000 when missing or out of range).
int16_t TakeListSize(std::string& text);
// Takes the first "/S" out of the text; true when there was one.
bool TakeSetupSwitch(std::string& text);

// Start-up, the command loop until F10 is confirmed, and the end screen.
// Returns the exit code.
int RunMorvek(const std::vector<std::string>& args);
// Every module of morvek, the toolkit, the graphics screen and the printer
// port as a new process finds them: the list closed, no printer chosen. Tests
// and fuzzers start each run here.
void ResetMorvek();
// True when the program's last screen (the thank-you text, or the background
// it drew) is to stay on the terminal after the end.
bool EndScreenStays();

struct StartUpState {
  std::string CommandText;
  int32_t SetupAmount = 0;  // label records of the named list, -1 when missing
};
StartUpState& StartUp();
void ResetStartUp();

}  // namespace morv
