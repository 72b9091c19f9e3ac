/*
 * Walks a fixed table of capability names, asks the loaded terminfo entry for the byte sequence of
 * each, and teaches the decoder those the entry has.
 */
#include "common/platform/terminfo_keys.h"

#include <ncurses.h>
#include <term.h>

#include "common/text/key_codes.h"

namespace morv {
namespace {

struct TerminfoKey {
  const char* capability;
  int key;  // -1: a key without a KeyCode, swallowed whole
};

constexpr TerminfoKey kKeys[] = {
    {"kf1", kF1},     {"kf2", kF2},      {"kf3", kF3},     {"kf4", kF4},     {"kf5", kF5},
    {"kf6", kF6},     {"kf7", kF7},      {"kf8", kF8},     {"kf9", kF9},     {"kf10", kF10},
    {"kf11", -1},     {"kf12", -1},      {"khome", kHome}, {"kend", kEnd},   {"kich1", kIns},
    {"kdch1", kDel},  {"kpp", kPgUp},    {"knp", kPgDn},   {"kcuu1", kUp},   {"kcud1", kDown},
    {"kcub1", kLeft}, {"kcuf1", kRight}, {"kcbt", kShiftTab},
};

}  // namespace

void LearnTerminfoKeys(KeyDecoder& decoder) {
  for (const TerminfoKey& k : kKeys) {
    const char* sequence = tigetstr(k.capability);
    // tigetstr gives null for a capability the entry lacks and -1 for a name that is not a string
    // capability; neither may be read as text.
    if (sequence && sequence != reinterpret_cast<char*>(-1)) decoder.Learn(sequence, k.key);
  }
}

}  // namespace morv
