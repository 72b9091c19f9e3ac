// --transliterate: a character code page 437 lacks written as its nearest
// ASCII (ø as o, Ł as L, € as EUR, — as -), each kind counted for the
// report. Characters code page 437 has are never looked up here.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The ASCII a character is written as; nothing for one without a likeness
// (Cyrillic, Greek, CJK, symbols). May be empty: a soft hyphen or a
// combining mark leaves no trace.
std::optional<std::string_view> AsciiLikeness(char32_t cp);

// How often each character was written as its likeness, in the order they
// were first met.
class Transliterations {
 public:
  struct Kind {
    char32_t cp;
    std::string utf8;
    std::string_view ascii;
    int count;
  };
  void Count(char32_t cp, std::string_view utf8, std::string_view ascii);
  const std::vector<Kind>& kinds() const { return kinds_; }

 private:
  std::vector<Kind> kinds_;
};

// "\"ø\" (U+00F8) became \"o\" 12 times".
std::string KindText(const Transliterations::Kind& kind);

}  // namespace morv
