/*
 * Looks a program up in PATH, lends the terminal to a command interpreter to run it, and takes the
 * terminal back for the editor. RunCommand drives the whole path: search, choice of interpreter,
 * hand-over, run and return. An errno from a failed start is mapped to a small code, which picks
 * the text of a message box.
 */
#include "editor/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/contact.h"
#include "common/platform/backend.h"
#include "common/platform/child_process.h"
#include "common/text/cp437.h"
#include "common/text/text.h"
#include "common/toolkit/console.h"
#include "common/toolkit/message_box.h"
#include "common/toolkit/screen.h"
#include "editor/display.h"

namespace morv {
namespace {

constexpr int kErrorRow = 7;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// A directory usually has its execute bit set and would pass access() alone, hence the
// regular-file test.
bool IsProgram(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A path as one word for the interpreter's command line.
std::string Quoted(const std::string& path) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote in the path closes the string, adds an
  // escaped quote and opens it again: a'b becomes 'a'\''b'.
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string Interpreter() {
  // A relative name would be looked up from the list's folder.
  for (const char* name : {"COMSPEC", "SHELL"})
    if (std::string value = Env(name); IsAbsolute(value)) return value;
  return "/bin/sh";
}

std::string FindInPathDir(const std::string& name) {
  // Only the absolute directories of PATH: a program lying in the list's
  // folder (the current one, or reached through "." or a relative entry)
  // never runs.
  const std::string path = Env("PATH");
  std::string location;
  // Stops at the first hit, so earlier entries win. An empty entry, as in "/bin::/usr/bin", fails
  // IsAbsolute and is skipped.
  for (std::size_t start = 0; start <= path.size() && location.empty();) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    if (IsAbsolute(dir) && IsProgram(dir + "/" + name)) location = dir;
    start = end + 1;
  }
  // "/usr/bin" becomes "/usr/bin/" and no hit becomes "/"; empty() is tested first because back()
  // on an empty string is undefined.
  if (location.empty() || location.back() != '/') location += '/';
  return location;
}

void RunCommand(const std::string& name) {
  const std::string location = FindInPathDir(name);
  const std::string interpreter = Interpreter();
  const std::string notice = "Executing " + interpreter + " /C " + location + name;
  ConWrite(Utf8ToCp437(notice));
  ConLineEnd();
  Refresh();
  // Found nowhere, the name stands for the interpreter itself, left open for the user.
  std::vector<std::string> argv = {interpreter};
  // Tested again because the "/" returned for no hit looks like a directory.
  if (IsProgram(location + name)) argv = {interpreter, "-c", Quoted(location + name)};
  // The child has the terminal until Resume, so the error box has to wait until after it.
  TheBackend().HandOver(Utf8ToCp437(notice));
  int error = RunInForeground(argv);
  TheBackend().Resume();
  if (error != 0) ShowRunError(StartErrorCode(error));
}

std::string RunErrorText(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 6: return "Invalid handle";
    case 8: return "Not enough memory";
    case 10: return "Invalid environment";
    case 11: return "Invalid format";
    case 18: return "No more files";
    default: return "Unknown Error";
  }
}

// An errno outside this table gives 1, which RunErrorText words as "Unknown Error".
int StartErrorCode(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES: return 5;
    case ENOMEM: return 8;
    case E2BIG: return 10;
    case ENOEXEC: return 11;
    default: return 1;
  }
}

void ShowRunError(int code) {
  const std::string message =
      " ERROR : " + RunErrorText(code) + ". Please Report to " + UpperCase(kContactName) + " ";
  const bool colour = ColourDisplay();
  MessageBox(kErrorRow, colour ? kWhite : kBlack, colour ? kRed : kLightGrey, 2, message, true);
}

}  // namespace morv
