// One version for the whole suite: every program's --version gives the
// version the build was made with, wherever the option stands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/version_text.h"
#include "maintenance/start_up.h"
#include "tests/common/command_output.h"
#include "tests/packaging/installed_programs.h"

namespace morv {
namespace {

TEST(Versions, EveryProgramAnswersWithTheSuitesVersion) {
  for (const std::string& program : InstalledPrograms()) {
    SCOPED_TRACE(program);
    const std::string bin = MORV_BIN_DIR "/" + program;
    for (const char* args : {" --version", " NOSUCH --version", " --version --help"}) {
      CommandResult r = RunShellCommand(bin + args + " 2>&1");
      EXPECT_EQ(r.status, 0) << args;
      EXPECT_EQ(r.output, program + " " MORV_VERSION "\n") << args;
    }
    CommandResult help = RunShellCommand(bin + " NOSUCH --help --version");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: " + program + " ", 0), 0u) << help.output;
  }
}

// "v8.4" as major and minor.
std::pair<int, int> MajorMinor(std::string_view version) {
  if (version.starts_with('v')) version.remove_prefix(1);
  int major = 0, minor = 0;
  EXPECT_EQ(std::sscanf(std::string(version).c_str(), "%d.%d", &major, &minor), 2) << version;
  return {major, minor};
}

// A new version of the suite is a choice the screens' texts follow: the
// editor's shows the suite's version, morvtidy's the one it last changed in.
TEST(Versions, TheScreensShowTheSuitesVersion) {
  const auto suite = MajorMinor(MORV_VERSION);
  EXPECT_EQ(MajorMinor(kMorvekVersion), suite);
  const auto tidy = MajorMinor(kTidyVersion);
  EXPECT_EQ(tidy.first, suite.first);
  EXPECT_LE(tidy.second, suite.second);
}

}  // namespace
}  // namespace morv
