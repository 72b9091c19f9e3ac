#include "convert/program.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <iostream>

#include "common/program_info.h"
#include "common/run_error.h"

namespace morv {
namespace {
ConsoleOut* g_out = nullptr;

int TerminalWidth() {
  winsize ws{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 ? ws.ws_col : 80;
}
}  // namespace

bool AnswerInfoOption(const ProgramArgs& args, ConsoleOut& out, std::string_view program,
                      std::string_view help) {
  std::optional<std::string> text = InfoAnswer(args, program, help);
  if (!text) return false;
  // A line at a time: the console keeps its own line ends.
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    out.Write(std::string_view(*text).substr(start, end - start));
    out.LineEnd();
    start = end + 1;
  }
  return true;
}

int Refuse(ConsoleOut& out, const ListAccess& list, ListProblem problem) {
  if (problem == ListProblem::kCannotOpen || problem == ListProblem::kCannotLock || problem == ListProblem::kMissing)
    StopFor(list, problem, "open");
  return Refuse(out, list.ProblemText(problem));
}

int Refuse(ConsoleOut& out, const std::string& text) {
  out.Write(text);
  out.LineEnd();
  return 1;
}

int RunOnConsole(const ProgramArgs& args, int (*run)(const ProgramArgs&, ConsoleOut&)) {
  // With standard output closed, the next file opened (the list, the
  // temporary file) would take its place and get the console text.
  int flags;
  while ((flags = fcntl(STDOUT_FILENO, F_GETFD)) < 0 && errno == EINTR) {
  }
  if (flags < 0) RunError(EBADF, "write", "standard output");
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  ConsoleOut out(std::cout, terminal, terminal ? TerminalWidth() : 80);
  std::setlocale(LC_CTYPE, "");
  out.UseCharset(LocaleCharset());
  g_out = &out;
  SetRunErrorRestore([] { g_out->EndOpenRow(); });
  int code = run(args, out);
  // Output that did not go out is a failed file operation like any other.
  if (int error = out.Finish()) RunError(error, "write", "standard output");
  return code;
}

}  // namespace morv
