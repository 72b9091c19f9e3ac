// Printing tests: the editor fixture with a scripted printer installed. The
// script gives the status byte of each check in turn (ready once it runs
// out) and records every byte sent and every initialise pulse.
#pragma once
#include <unistd.h>

#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/printer/channel.h"
#include "common/printer/printer_port.h"
#include "editor/printer_messages.h"
#include "tests/editor/editor_fixture.h"

namespace morv {

class ScriptedPrinter : public PrinterChannel {
 public:
  bool Open() override {
    ++opens;
    return open = openable;
  }
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  uint8_t Status() override {
    ++checks;
    if (check_us) usleep(check_us);
    if (statuses.empty()) return kStatusReady;
    uint8_t s = statuses.front();
    statuses.pop_front();
    return s;
  }
  std::size_t Write(std::string_view b) override {
    std::size_t take = b.size() < write_budget ? b.size() : write_budget;
    bytes.append(b.substr(0, take));
    write_budget -= take;
    if (take < b.size()) {
      open = false;
      write_budget = std::numeric_limits<std::size_t>::max();
    }
    return take;
  }
  bool Reset() override {
    resets.push_back(bytes.size());
    return initialise_line;
  }
  bool EndCommand() override {
    ++commands_ended;
    return true;
  }
  void Pause(int ms) override { pauses.push_back(checks), paused_ms += ms; }
  std::string Name() const override { return "the scripted printer"; }
  std::uint64_t Delivered() const override { return bytes.size(); }
  bool AlwaysReady() const override { return always_ready; }

  std::deque<uint8_t> statuses;
  std::string bytes;
  std::vector<std::size_t> resets;  // how many bytes had gone out at each pulse
  std::vector<int> pauses;          // how many checks had been made at each pause
  int checks = 0, opens = 0, commands_ended = 0, paused_ms = 0;
  // How long each check takes (a slow printer).
  int check_us = 0;
  bool open = true, openable = true;
  // A parallel port has the line to pulse; without it the port sends ESC @.
  bool initialise_line = true;
  // A target with no status to check, as a file.
  bool always_ready = false;
  // Bytes taken before a write fails (once).
  std::size_t write_budget = std::numeric_limits<std::size_t>::max();
};

class PrintTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    auto p = std::make_unique<ScriptedPrinter>();
    printer = p.get();
    SetPrinterChannel(std::move(p));
    TellPrinterOnScreen();
  }
  void TearDown() override {
    SetPrinterChannel(nullptr);
    EditorTest::TearDown();
  }

  void Statuses(std::initializer_list<uint8_t> s) { printer->statuses.assign(s); }
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) backend.Push(k);
  }

  // A label in LabelBuffer: line i has text[i - 1] in mode[i - 1], the other lines empty.
  static void SetLabel(std::initializer_list<std::string> text, std::initializer_list<uint8_t> modes = {}) {
    LabelRecord& r = List().LabelBuffer;
    r = BlankRecord();
    r.SetName("LABEL");
    for (int i = 1; i <= kLineCount; ++i) r.SetLine(i, "");
    int i = 1;
    for (const std::string& t : text) r.SetLine(i++, t);
    i = 1;
    for (uint8_t m : modes) r.SetMode(i++, m);
  }

  ScriptedPrinter* printer = nullptr;
};

// Expected streams, spelled out byte by byte.
inline std::string Crlf(std::string s) { return s + "\r\n"; }
inline std::string Feed(int line_feeds) { return "\x1B\x02" + std::string(static_cast<std::size_t>(line_feeds), '\n'); }
// What ends every picture print: the line spacing set back to 1/6 inch.
inline const std::string kSixthInch("\x1B\x41\x0C\x1B\x32", 5);

}  // namespace morv
