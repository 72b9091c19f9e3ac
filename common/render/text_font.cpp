#include "common/render/text_font.h"

#include <string_view>

#include "common/text/cp437.h"

namespace morv {
namespace {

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

}  // namespace

bool LoadTextFont(TextFont& font, std::string& why) {
  const Cairo* c = LoadedCairo(why);
  if (!c) return false;
  const std::string missing = std::string(kTextFontFamily) + " is not installed (package " + kTextFontPackage + ")";
  if (!c->fc_init()) {
    why = "fontconfig cannot read its configuration";
    return false;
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
    why = missing;
    return false;
  }
  font = TextFont{};
  font.cairo = c;
  font.face = c->ft_font_face_create_for_pattern(match);
  c->fc_pattern_destroy(match);
  if (c->font_face_status(font.face) == CAIRO_STATUS_SUCCESS) Measure(font);
  if (font.glyphs['0'] == 0 || font.advance <= 0 || font.ascent + font.descent <= 0) {
    why = missing;
    font.face = nullptr;
    return false;
  }
  return true;
}

}  // namespace morv
