// One version for the whole suite: every program's --version gives the
// version the build was made with, wherever the option stands.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace morv
