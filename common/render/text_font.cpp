#include "common/render/text_font.h"

#include <pthread.h>
#include <signal.h>

#include <future>
#include <mutex>
#include <string_view>

#include "common/text/cp437.h"

namespace morv {
namespace {

struct LoadedFont {
  TextFont font;
  std::string why;
};

// Metrics read at a large size, where nothing is rounded to a pixel.
constexpr double kMeasureSize = 1000;

void Measure(TextFont& font) {
  const Cairo& c = *font.cairo;
  const cairo_matrix_t size{kMeasureSize, 0, 0, kMeasureSize, 0, 0}, identity{1, 0, 0, 1, 0, 0};
  cairo_font_options_t* options = c.font_options_create();
  c.font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  c.font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = c.scaled_font_create(font.face, &size, &identity, options);
  c.font_options_destroy(options);
  for (int code = 0; code < 256; ++code) {
    const std::string utf8 = Cp437ToUtf8(static_cast<uint8_t>(code));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (c.scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                     nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0) {
      font.glyphs[static_cast<std::size_t>(code)] = glyphs[0].index;
      cairo_text_extents_t ink;
      c.scaled_font_glyph_extents(scaled, glyphs, 1, &ink);
      font.inked[static_cast<std::size_t>(code)] = ink.width > 0 && ink.height > 0;
    }
    c.glyph_free(glyphs);
  }
  cairo_font_extents_t extents;
  c.scaled_font_extents(scaled, &extents);
  cairo_text_extents_t zero;
  const cairo_glyph_t glyph{font.glyphs['0'], 0, 0};
  c.scaled_font_glyph_extents(scaled, &glyph, 1, &zero);
  font.ascent = extents.ascent / kMeasureSize;
  font.descent = extents.descent / kMeasureSize;
  font.advance = zero.x_advance / kMeasureSize;
  c.scaled_font_destroy(scaled);
}

LoadedFont Load() {
  LoadedFont loaded;
  const Cairo* c = LoadedCairo(loaded.why);
  if (!c) return loaded;
  const std::string missing = std::string(kTextFontFamily) + " is not installed (package " + kTextFontPackage + ")";
  if (!c->fc_init()) {
    loaded.why = "fontconfig cannot read its configuration";
    return loaded;
  }
  FcPattern* pattern = c->fc_name_parse(reinterpret_cast<const FcChar8*>(kTextFontFamily));
  c->fc_config_substitute(nullptr, pattern, FcMatchPattern);
  c->fc_default_substitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = c->fc_font_match(nullptr, pattern, &result);
  c->fc_pattern_destroy(pattern);
  // fontconfig offers another family where this one is missing.
  FcChar8* family = nullptr;
  if (!match || c->fc_pattern_get_string(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(family)) != kTextFontFamily) {
    if (match) c->fc_pattern_destroy(match);
    loaded.why = missing;
    return loaded;
  }
  TextFont& font = loaded.font;
  font.cairo = c;
  font.face = c->ft_font_face_create_for_pattern(match);
  c->fc_pattern_destroy(match);
  if (c->font_face_status(font.face) == CAIRO_STATUS_SUCCESS) Measure(font);
  if (font.glyphs['0'] == 0 || font.advance <= 0 || font.ascent + font.descent <= 0) {
    loaded.why = missing;
    font.face = nullptr;
  }
  return loaded;
}

std::once_flag g_started;
std::shared_future<LoadedFont> g_loading;

void Start(std::launch how) {
  std::call_once(g_started, [how] {
    // The thread takes no signal: Ctrl-C, Ctrl-Z and a window's new size
    // stay the program's, however they reach it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    g_loading = std::async(how, Load).share();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  });
}

}  // namespace

void PrepareTextFont() { Start(std::launch::async); }

const TextFont* TheTextFont(std::string& why) {
  Start(std::launch::deferred);
  const LoadedFont& loaded = g_loading.get();
  if (!loaded.font.face) {
    why = loaded.why;
    return nullptr;
  }
  return &loaded.font;
}

}  // namespace morv
