// Each program's --help against its man page: every option and environment
// variable the help names is in the page, and every option the page's
// OPTIONS name is in the help; and man renders every page without a warning.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/command_output.h"
#include "tests/packaging/installed_programs.h"

namespace morv {
namespace {

std::string ManPath(const std::string& program) { return MORV_SOURCE_DIR "/man/" + program + ".1"; }

// The page as text to search: roff's minus and font changes taken out.
std::string PageText(const std::string& program) {
  std::ifstream in(ManPath(program));
  std::string page((std::istreambuf_iterator<char>(in)), {});
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(page, std::regex(R"(\\-)"), "-");
}

std::string Section(const std::string& page, const std::string& name) {
  std::size_t from = page.find(".SH " + name + "\n");
  if (from == std::string::npos) return "";
  std::size_t to = page.find("\n.SH ", from + 1);
  return page.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Options: --word, and /X switches.
const std::regex kOption(R"((?:^|[\s\[(|])(--[a-z][a-z-]*|/[A-Z])(?![A-Z/]))");
// Environment variables: names with an underscore, and the names that
// begin the lines of an "Environment:" block.
const std::regex kVariable(R"(\b[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+\b)");
const std::regex kVariableLine(R"(^  ([A-Z][A-Z0-9_]*)\b)");

std::set<std::string> Find(const std::string& text, const std::regex& re) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.insert((*it)[it->size() > 1 ? 1 : 0].str());
  return found;
}

std::set<std::string> HelpVariables(const std::string& help) {
  std::set<std::string> found = Find(help, kVariable);
  std::istringstream lines(help);
  bool block = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Environment:") block = true;
    else if (line.empty()) block = false;
    std::smatch m;
    if (block && std::regex_search(line, m, kVariableLine)) found.insert(m[1].str());
  }
  return found;
}

// `word` in `text`, not as part of a longer name.
bool HasWord(const std::string& text, const std::string& word) {
  auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool starts = at == 0 || !part(text[at - 1]) || word[0] == '/';
    bool ends = at + word.size() == text.size() || !part(text[at + word.size()]) || word[0] == '/';
    if (starts && ends) return true;
  }
  return false;
}

TEST(ManPages, HelpAndPageNameTheSameOptionsAndVariables) {
  for (const std::string& program : InstalledPrograms()) {
    SCOPED_TRACE(program);
    CommandResult help = RunShellCommand(MORV_BIN_DIR "/" + program + " --help");
    ASSERT_EQ(help.status, 0);
    const std::string page = PageText(program);
    ASSERT_FALSE(page.empty()) << "no " << ManPath(program);
    std::set<std::string> options = Find(help.output, kOption);
    EXPECT_TRUE(options.count("--help") && options.count("--version"));
    for (const std::string& o : options) EXPECT_TRUE(HasWord(page, o)) << o << " is not in the page";
    for (const std::string& v : HelpVariables(help.output)) EXPECT_TRUE(HasWord(page, v)) << v << " is not in the page";
    for (const std::string& o : Find(Section(page, "OPTIONS"), kOption))
      EXPECT_TRUE(HasWord(help.output, o)) << o << " is not in --help";
    for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"})
      EXPECT_FALSE(Section(page, section).empty()) << "no " << section;
  }
}

TEST(ManPages, RenderWithoutWarnings) {
  if (RunShellCommand("command -v man").status != 0) GTEST_SKIP() << "man is not installed";
  for (const std::string& program : InstalledPrograms()) {
    CommandResult r = RunShellCommand("MANWIDTH=80 man --warnings -l '" + ManPath(program) + "' 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.output, "") << program;
  }
}

}  // namespace
}  // namespace morv
