#include "common/render/prepared_text.h"

#include <pthread.h>
#include <signal.h>

#include <future>
#include <mutex>

namespace morv {
namespace {

struct Prepared {
  TextFont font;
  std::string why;  // when the font cannot be had
  std::shared_ptr<FontSubset> common;
  std::bitset<256> common_characters;
};

Prepared Prepare() {
  Prepared p;
  if (!LoadTextFont(p.font, p.why)) return p;
  for (int code = 0x20; code < 0x7F; ++code) p.common_characters.set(static_cast<std::size_t>(code));
  p.common = std::make_shared<FontSubset>();
  std::string why;
  if (!MakeFontSubset(p.font, p.common_characters, *p.common, why)) p.common.reset();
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
  return g_prepared.get();
}

}  // namespace

void PrepareTextFont() { Start(std::launch::async); }

const TextFont* TheTextFont(std::string& why) {
  const Prepared& p = ThePrepared();
  if (!p.font.face) {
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
  auto subset = std::make_shared<FontSubset>();
  if (!MakeFontSubset(*font, characters, *subset, why)) return nullptr;
  return subset;
}

}  // namespace morv
