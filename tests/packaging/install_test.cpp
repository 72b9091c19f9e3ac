// The suite installed under a prefix as cmake --install puts it, and the
// Debian package that cpack makes of it (made once before these tests, in
// MORV_PACKAGE_DIR), as lintian judges it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/command_output.h"
#include "tests/packaging/installed_programs.h"
#include "tests/common/scratch_dir.h"

namespace morv {
namespace {

namespace fs = std::filesystem;

// The picture library files the build made (none before it makes any).
std::vector<std::string> LibraryFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(MORV_BUILD_DIR "/library", ec)) {
    std::string ext = e.path().extension().string();
    if (ext == ".SHP" || ext == ".SDR") files.push_back(e.path().filename().string());
  }
  return files;
}

// The package made for the tests; empty when it could not be made here.
std::string DebianPackage() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(MORV_PACKAGE_DIR, ec))
    if (e.path().extension() == ".deb") return e.path().string();
  return "";
}

class InstallTest : public ::testing::Test {
 protected:
  ScratchDir dir;
};

TEST_F(InstallTest, PutsEveryProgramItsPageTheLibraryAndTheLicenceUnderThePrefix) {
  const std::string prefix = (dir.path() / "usr").string();
  CommandResult r = RunShellCommand(MORV_CMAKE " --install " MORV_BUILD_DIR " --prefix '" + prefix + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const std::string& program : InstalledPrograms()) {
    SCOPED_TRACE(program);
    const std::string bin = prefix + "/bin/" + program;
    EXPECT_EQ(access(bin.c_str(), X_OK), 0);
    EXPECT_EQ(RunShellCommand("'" + bin + "' --version >/dev/null").status, 0);
    CommandResult page = RunShellCommand("gzip -dc '" + prefix + "/share/man/man1/" + program + ".1.gz'");
    EXPECT_EQ(page.status, 0);
    EXPECT_NE(page.output.find(".TH "), std::string::npos);
    EXPECT_EQ(page.output.find('@'), std::string::npos) << "a placeholder is left";
  }
  // morvek(1) tells where the library is, under this prefix.
  CommandResult morvek = RunShellCommand("gzip -dc '" + prefix + "/share/man/man1/morvek.1.gz'");
  EXPECT_NE(morvek.output.find("cp " + prefix + "/share/morvek/STANDARD.* "), std::string::npos);
  for (const std::string& file : LibraryFiles()) EXPECT_TRUE(fs::exists(prefix + "/share/morvek/" + file)) << file;
  EXPECT_TRUE(fs::exists(prefix + "/share/doc/morvek/copyright"));
}

TEST_F(InstallTest, DebianPackageHoldsTheSuiteAndDependsOnItsLibraries) {
  const std::string deb = DebianPackage();
  if (deb.empty()) GTEST_SKIP() << "no package: dpkg-dev or file is not installed";

  const std::string depends = RunShellCommand("dpkg-deb -f '" + deb + "' Depends").output;
  for (const char* library :
       {"libncursesw6", "libasound2", "libchafa0", "libcsv3", "libpng16-16", "libc6"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
  // The sheet templates, without which no sheet can be printed on.
  EXPECT_EQ(RunShellCommand("dpkg-deb -f '" + deb + "' Recommends").output, "glabels-data\n");

  const std::string files = RunShellCommand("dpkg-deb -c '" + deb + "'").output;
  for (const std::string& program : InstalledPrograms()) {
    EXPECT_NE(files.find(" ./usr/bin/" + program + "\n"), std::string::npos) << program;
    EXPECT_NE(files.find(" ./usr/share/man/man1/" + program + ".1.gz\n"), std::string::npos) << program;
  }
  for (const std::string& file : LibraryFiles())
    EXPECT_NE(files.find(" ./usr/share/morvek/" + file + "\n"), std::string::npos) << file;
  for (const char* doc : {"copyright", "changelog.Debian.gz", "HERSHEY-FONTS.txt"})
    EXPECT_NE(files.find(std::string(" ./usr/share/doc/morvek/") + doc + "\n"), std::string::npos) << doc;

  const std::string page = RunShellCommand("dpkg-deb --fsys-tarfile '" + deb +
                                           "' | tar -xO ./usr/share/man/man1/morvek.1.gz | gzip -dc")
                               .output;
  EXPECT_NE(page.find("cp /usr/share/morvek/STANDARD.* "), std::string::npos);
}

// Pedantic, with the informational tags: no error, no warning, no tag of a
// missing hardening flag or of a section a package should leave out.
TEST_F(InstallTest, LintianFindsNoFaultInTheDebianPackage) {
  const std::string deb = DebianPackage();
  if (deb.empty()) GTEST_SKIP() << "no package: dpkg-dev or file is not installed";
  if (RunShellCommand("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  CommandResult r = RunShellCommand("lintian -I --pedantic '" + deb + "' 2>&1");
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    const bool fault = line.starts_with("E: ") || line.starts_with("W: ") ||
                       line.find(": hardening-") != std::string::npos ||
                       line.find(": binary-has-unneeded-section") != std::string::npos;
    EXPECT_FALSE(fault) << line;
  }
  EXPECT_NE(r.status, -1) << r.output;
}

}  // namespace
}  // namespace morv
