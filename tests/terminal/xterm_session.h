// Real-terminal tests in an xterm on a private Xvfb display: the program runs
// in the xterm, keys go in through xdotool, and the test looks at the pixels
// of a screenshot (xwd and ImageMagick's convert).
//
//   if (!XtermSession::Available()) GTEST_SKIP() << "no Xvfb, xterm, xdotool, xwd or convert";
//   XtermSession x({"-ti", "vt340", "-fn", "10x20"}, "cd /tmp/dir && exec morvek");
//   ASSERT_TRUE(x.started());
//   std::size_t at = x.WaitFor("Press F8 For Help");  // in what the program wrote; npos after 10 s
//   x.Keys({"alt+g"});                     // xdotool key names
//   Screenshot shot = x.TakeScreenshot();  // the whole screen, RGB
//
// The xterm gets a clean environment (DISPLAY, PATH, HOME, LANG: C.UTF-8
// unless given), so that nothing of the test's own terminal leaks into what
// the program detects. The display number is Xvfb's own choice of a free
// one. The xterm logs every byte the program writes to it, which WaitFor
// reads.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/wait_until.h"

namespace morv {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  bool White(int x, int y) const { return At(x, y)[0] > 200 && At(x, y)[1] > 200 && At(x, y)[2] > 200; }
  bool Black(int x, int y) const { return At(x, y)[0] < 60 && At(x, y)[1] < 60 && At(x, y)[2] < 60; }
  // Where, row by row from the top, exactly `run` white pixels stand side by
  // side (the top row of a white picture or page); (-1, -1) when nowhere.
  std::pair<int, int> FindWhiteRun(int run) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width;) {
        int n = 0;
        while (x + n < width && White(x + n, y)) ++n;
        if (n == run) return {x, y};
        x += n + 1;
      }
    return {-1, -1};
  }
};

class XtermSession {
 public:
  static bool Available() {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "xwd", "convert"})
      if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return false;
    return true;
  }

  // `lang`: the xterm's locale.
  XtermSession(const std::vector<std::string>& xterm_args, const std::string& command,
               const std::string& lang = "C.UTF-8")
      : lang_(lang) {
    char dir[] = "/tmp/morv-xterm-XXXXXX";
    if (!mkdtemp(dir) || !StartXvfb()) return;
    log_dir_ = dir;
    std::vector<std::string> args = {"xterm", "-geometry", "80x25+0+0", "-l", "-lf", log_dir_ + "/output"};
    args.insert(args.end(), xterm_args.begin(), xterm_args.end());
    args.insert(args.end(), {"-e", "/bin/sh", "-c", command});
    xterm_ = Spawn(args, CleanEnvironment());
    started_ = xterm_ > 0;
  }
  ~XtermSession() {
    for (pid_t pid : {xterm_, xvfb_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    if (!log_dir_.empty()) std::filesystem::remove_all(log_dir_, ec);
  }
  XtermSession(const XtermSession&) = delete;
  XtermSession& operator=(const XtermSession&) = delete;

  bool started() const { return started_; }
  std::string display() const { return display_; }

  // Keys by xdotool name ("alt+g", "Return", "Down", "F10", "y"), typed in
  // turn to the xterm (the pointer is put over it first, in the same run of
  // xdotool). A key typed before the program reads it waits in the
  // terminal, as a key typed ahead does; WaitFor the screen a key leads to
  // before keys that must not reach the program earlier.
  void Keys(std::initializer_list<std::string> keys) {
    std::string command = "xdotool mousemove 200 200 key --delay 50";
    for (const std::string& k : keys) command += " " + k;
    Run(command);
  }

  // Where `text` first stands, at or after `from`, in the bytes the program
  // has written to the terminal, waiting up to `timeout_ms` for it; npos
  // when it never came.
  std::size_t WaitFor(const std::string& text, std::size_t from = 0, int timeout_ms = 10000) {
    std::size_t at = std::string::npos;
    WaitUntil(
        [&] {
          std::ifstream log(log_dir_ + "/output", std::ios::binary);
          const std::string written((std::istreambuf_iterator<char>(log)), {});
          at = from <= written.size() ? written.find(text, from) : std::string::npos;
          return at != std::string::npos;
        },
        timeout_ms);
    return at;
  }

  Screenshot TakeScreenshot() {
    Screenshot shot;
    std::string ppm = Output("xwd -root -silent -display " + display_ + " | convert xwd:- ppm:-");
    // P6 width height 255 (with # comments between), one whitespace, then
    // the pixels.
    std::size_t at = 0;
    auto field = [&]() {
      for (;;) {
        while (at < ppm.size() && isspace(static_cast<unsigned char>(ppm[at]))) ++at;
        if (at >= ppm.size() || ppm[at] != '#') break;
        at = ppm.find('\n', at);
      }
      std::size_t start = at;
      while (at < ppm.size() && !isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      return ppm.substr(start, at - start);
    };
    if (field() != "P6") return shot;
    shot.width = std::stoi(field());
    shot.height = std::stoi(field());
    field();
    ++at;
    shot.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(at), ppm.end());
    if (shot.rgb.size() < static_cast<std::size_t>(shot.width) * shot.height * 3) shot = {};
    return shot;
  }

 private:
  bool StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                  nullptr, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }

  std::vector<std::string> CleanEnvironment() const {
    const char* path = std::getenv("PATH");
    const char* home = std::getenv("HOME");
    return {"DISPLAY=" + display_, std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
            std::string("HOME=") + (home ? home : "/tmp"), "LANG=" + lang_};
  }

  // Starts a program; `env` null keeps the test's environment. `keep_fd`
  // stays open in the child.
  static pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>* env, int keep_fd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keep_fd) close(fd);
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (env) {
      for (const std::string& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      execvpe(argv[0], argv.data(), envp.data());
    } else {
      execvp(argv[0], argv.data());
    }
    _exit(127);
  }
  static pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    return Spawn(args, &env);
  }

  int Run(const std::string& command) {
    return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
  }

  std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[65536];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

  std::string lang_;
  pid_t xvfb_ = -1, xterm_ = -1;
  std::string display_, log_dir_;
  bool started_ = false;
};

}  // namespace morv
