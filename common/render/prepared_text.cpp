#include "common/render/prepared_text.h"

#include <pthread.h>
#include <signal.h>

#include <future>
#include <mutex>

#include "common/render/text_font_cache.h"

namespace morv {
namespace {

struct Prepared {
  TextFont font;
  FontFace face;    // none where the font was remembered: opened at the first subset of other characters
  std::string why;  // when the font cannot be had
  std::shared_ptr<FontSubset> common;
  std::bitset<256> common_characters;
  std::string cache;     // where the font is remembered
  std::string drawn;     // what cairo wrote for the common subset, to be remembered
};

std::bitset<256> CommonCharacters() {
  std::bitset<256> ascii;
  for (int code = 0x20; code < 0x7F; ++code) ascii.set(static_cast<std::size_t>(code));
  return ascii;
}

Prepared Prepare() {
  Prepared p;
  p.common_characters = CommonCharacters();
  p.cache = TextFontCachePath();
  p.common = std::make_shared<FontSubset>();
  RememberedFont remembered;
  if (!p.cache.empty() && ReadTextFontCache(p.cache, remembered) && remembered.characters == p.common_characters &&
      ReadFontSubset(remembered.font, p.common_characters, std::move(remembered.subset), *p.common)) {
    p.font = std::move(remembered.font);
    return p;
  }
  if (!LoadTextFont(p.font, p.face, p.why)) {
    p.font.file.clear();
    return p;
  }
  std::string why;
  if (!MakeFontSubset(p.face, p.font, p.common_characters, *p.common, why, &p.drawn)) p.common.reset();
  return p;
}

std::once_flag g_started;
std::shared_future<Prepared> g_prepared;

void Start(std::launch how) {
  std::call_once(g_started, [how] {
    // The thread takes no signal: Ctrl-C, Ctrl-Z and a window's new size
    // stay the program's, however they reach it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    g_prepared = std::async(how, Prepare).share();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  });
}

const Prepared& ThePrepared() {
  Start(std::launch::deferred);
  const Prepared& p = g_prepared.get();
  // Remembered by the program's own thread, whose signals keep no half
  // file: the next program finds it.
  static std::once_flag remembered;
  std::call_once(remembered, [&p] {
    if (!p.cache.empty() && !p.drawn.empty()) WriteTextFontCache(p.cache, {p.font, p.common_characters, p.drawn});
  });
  return p;
}

// cairo's face of the font: the one fontconfig's finding opened, else the
// remembered file's, opened now.
const FontFace* TheFace(std::string& why) {
  const Prepared& p = ThePrepared();
  if (p.face.face) return &p.face;
  static FontFace opened;
  static std::string failed;
  static std::once_flag once;
  std::call_once(once, [&p] { OpenFontFile(p.font, opened, failed); });
  why = failed;
  return opened.face ? &opened : nullptr;
}

}  // namespace

void PrepareTextFont() { Start(std::launch::async); }

const TextFont* TheTextFont(std::string& why) {
  const Prepared& p = ThePrepared();
  if (p.font.file.empty()) {
    why = p.why;
    return nullptr;
  }
  return &p.font;
}

std::shared_ptr<const FontSubset> SubsetFor(const std::bitset<256>& characters, std::string& why) {
  const TextFont* font = TheTextFont(why);
  if (!font) return nullptr;
  const Prepared& p = ThePrepared();
  if (p.common && (characters & ~p.common_characters).none()) return p.common;
  const FontFace* face = TheFace(why);
  if (!face) return nullptr;
  auto subset = std::make_shared<FontSubset>();
  if (!MakeFontSubset(*face, *font, characters, *subset, why)) return nullptr;
  return subset;
}

}  // namespace morv
