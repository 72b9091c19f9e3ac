// The nearest ASCII of a character as glibc's transliteration gives it
// (iconv's //TRANSLIT under C.UTF-8): a source apart from the suite's own
// tables to check them against.
#pragma once
#include <iconv.h>
#include <locale.h>

#include <optional>
#include <string>

namespace morv {

// C.UTF-8's transliteration for the scope, on this thread.
class SystemTransliteration {
 public:
  SystemTransliteration() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
    if (locale_) before_ = uselocale(locale_);
  }
  ~SystemTransliteration() {
    if (!locale_) return;
    uselocale(before_);
    freelocale(locale_);
  }
  SystemTransliteration(const SystemTransliteration&) = delete;
  SystemTransliteration& operator=(const SystemTransliteration&) = delete;

  bool available() const { return locale_ != nullptr; }

  // Nothing where glibc has no likeness for it.
  static std::optional<std::string> Likeness(char32_t cp) {
    iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8 & 0xFF), static_cast<char>(cp >> 16 & 0xFF),
                  0};
    char out[32];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = sizeof in, out_left = sizeof out;
    const bool done = iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    std::string ascii(out, static_cast<std::size_t>(out_at - out));
    if (!done || ascii == "?") return std::nullopt;
    return ascii;
  }

 private:
  locale_t locale_;
  locale_t before_ = nullptr;
};

}  // namespace morv
