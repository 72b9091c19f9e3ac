// The keys of terminfo entries as Debian ships them (ncurses-base, and
// ncurses-term for putty and st): each entry's own strings for F1 to F12 and
// the cursor and editing keys decode, as the terminal sends them in keypad
// mode, also where the built-in sequences do not know them.
#include "common/platform/terminfo_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ncurses.h>
#include <term.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/text/key_codes.h"

namespace morv {
namespace {

struct Expected {
  const char* capability;
  std::vector<int> keys;
};

const Expected kExpected[] = {
    {"kf1", {kF1}},     {"kf2", {kF2}},       {"kf3", {kF3}},     {"kf4", {kF4}},     {"kf5", {kF5}},
    {"kf6", {kF6}},     {"kf7", {kF7}},       {"kf8", {kF8}},     {"kf9", {kF9}},     {"kf10", {kF10}},
    {"kf11", {}},       {"kf12", {}},         {"khome", {kHome}}, {"kend", {kEnd}},   {"kich1", {kIns}},
    {"kdch1", {kDel}},  {"kpp", {kPgUp}},     {"knp", {kPgDn}},   {"kcuu1", {kUp}},   {"kcud1", {kDown}},
    {"kcub1", {kLeft}}, {"kcuf1", {kRight}},  {"kcbt", {kShiftTab}},
};

std::vector<int> Decode(KeyDecoder d, const std::string& bytes) {
  for (unsigned char b : bytes) d.Feed(b);
  d.Timeout();
  std::vector<int> keys;
  for (int k; (k = d.Take()) >= 0;) keys.push_back(k);
  return keys;
}

class TerminfoEntry {
 public:
  explicit TerminfoEntry(const char* name) : null_(open("/dev/null", O_WRONLY)) {
    int error = 0;
    loaded_ = setupterm(name, null_, &error) == OK;
  }
  ~TerminfoEntry() {
    if (loaded_) del_curterm(cur_term);
    close(null_);
  }
  bool loaded() const { return loaded_; }
  // The string of `capability`; "" when the entry has none.
  std::string String(const char* capability) const {
    const char* s = tigetstr(capability);
    return s && s != reinterpret_cast<char*>(-1) ? s : "";
  }

 private:
  int null_;
  bool loaded_ = false;
};

TEST(TerminfoKeys, EveryFunctionAndEditingKeyOfDebiansEntriesDecodes) {
  for (const char* term : {"xterm", "xterm-256color", "linux", "rxvt-unicode", "screen", "tmux", "vt220", "putty",
                           "st", "cons25", "sun"}) {
    SCOPED_TRACE(term);
    TerminfoEntry entry(term);
    ASSERT_TRUE(entry.loaded()) << "no terminfo entry (ncurses-base, ncurses-term)";
    KeyDecoder decoder;
    LearnTerminfoKeys(decoder);
    int decoded = 0;
    for (const Expected& e : kExpected) {
      const std::string sequence = entry.String(e.capability);
      if (sequence.empty()) continue;
      if (sequence == "\x7f") {
        // Del as the byte most terminals send for Backspace (cons25, sun):
        // Backspace, as everywhere.
        EXPECT_EQ(Decode(decoder, sequence), std::vector<int>{kBackspace}) << e.capability;
        continue;
      }
      EXPECT_EQ(Decode(decoder, sequence), e.keys) << e.capability;
      // Typed ahead together with a letter, nothing runs into the next key.
      std::vector<int> with_letter = e.keys;
      with_letter.push_back('x');
      EXPECT_EQ(Decode(decoder, sequence + "x"), with_letter) << e.capability;
      decoded += !e.keys.empty();
    }
    EXPECT_GE(decoded, 14) << "F1 to F10 and the cursor keys at least";
  }
}

TEST(TerminfoKeys, TerminalsOutsideTheBuiltInFamiliesKeepTheirKeys) {
  // The FreeBSD console and the Sun console: F1, Ins, PgUp and PgDn come
  // only from their entries.
  for (const char* term : {"cons25", "sun"}) {
    SCOPED_TRACE(term);
    TerminfoEntry entry(term);
    ASSERT_TRUE(entry.loaded());
    KeyDecoder learned;
    LearnTerminfoKeys(learned);
    for (const char* capability : {"kf1", "kich1", "kpp", "knp"}) {
      const std::string sequence = entry.String(capability);
      EXPECT_NE(DecodeKeys(sequence).size(), 1u) << capability << ": the built-in sequences already know it";
      EXPECT_EQ(Decode(learned, sequence).size(), 1u) << capability;
    }
  }
}

}  // namespace
}  // namespace morv
