/*
 * Finds the text look's font through fontconfig, or opens it again from a remembered file and
 * index, and gives back cairo's face of it. LoadTextFont also measures the face, filling the glyph
 * numbers, the inked characters and the metrics in ems. OpenFontFile leaves the metrics alone and
 * takes the file and index as they were found before. Both report failure by returning false with
 * the reason in `why`.
 */
#include "common/render/text_font.h"

#include <string_view>

#include "common/text/cp437.h"

namespace morv {
namespace {

// Metrics read at a large size, where nothing is rounded to a pixel.
constexpr double kMeasureSize = 1000;

void Measure(const FontFace& face, TextFont& font) {
  const Cairo& c = *face.cairo;
  const cairo_matrix_t size{kMeasureSize, 0, 0, kMeasureSize, 0, 0}, identity{1, 0, 0, 1, 0, 0};
  cairo_font_options_t* options = c.font_options_create();
  c.font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  c.font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = c.scaled_font_create(face.face, &size, &identity, options);
  c.font_options_destroy(options);
  for (int code = 0; code < 256; ++code) {
    const std::string utf8 = Cp437ToUtf8(static_cast<uint8_t>(code));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // A character counts only if it becomes exactly one glyph other than glyph 0, the font's
    // missing glyph; otherwise its entry stays 0 and not inked.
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
  // The digit zero stands for all characters in the advance, so a font without it leaves glyph 0
  // here and LoadTextFont refuses it.
  const cairo_glyph_t glyph{font.glyphs['0'], 0, 0};
  c.scaled_font_glyph_extents(scaled, &glyph, 1, &zero);
  // Measured at 1000 units to the em, so an advance of 602 becomes 0.602.
  font.ascent = extents.ascent / kMeasureSize;
  font.descent = extents.descent / kMeasureSize;
  font.advance = zero.x_advance / kMeasureSize;
  c.scaled_font_destroy(scaled);
}

}  // namespace

bool LoadTextFont(TextFont& font, FontFace& face, std::string& why) {
  const Cairo* c = LoadedCairo(why);
  if (!c) return false;
  const std::string missing = std::string(kTextFontFamily) + " is not installed (package " + kTextFontPackage + ")";
  if (!c->fc_init()) {
    why = "fontconfig cannot read its configuration";
    return false;
  }
  FcPattern* pattern = c->fc_name_parse(reinterpret_cast<const FcChar8*>(kTextFontFamily));
  // Both substitutions must come before the match: fontconfig matches on a pattern completed by
  // its configuration and defaults.
  c->fc_config_substitute(nullptr, pattern, FcMatchPattern);
  c->fc_default_substitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = c->fc_font_match(nullptr, pattern, &result);
  c->fc_pattern_destroy(pattern);
  // fontconfig offers another family where this one is missing.
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || c->fc_pattern_get_string(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(family)) != kTextFontFamily ||
      c->fc_pattern_get_string(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) c->fc_pattern_destroy(match);
    why = missing;
    return false;
  }
  c->fc_pattern_get_integer(match, FC_INDEX, 0, &index);
  // Cleared first, so that when Measure is skipped the zeros fail the test below and nothing of an
  // earlier font passes for this one.
  font = TextFont{};
  // Copied while `match` lives: the family and file strings belong to the pattern and go with it.
  font.file = reinterpret_cast<const char*>(file);
  font.index = index;
  face = FontFace{c, c->ft_font_face_create_for_pattern(match)};
  c->fc_pattern_destroy(match);
  if (c->font_face_status(face.face) == CAIRO_STATUS_SUCCESS) Measure(face, font);
  if (font.glyphs['0'] == 0 || font.advance <= 0 || font.ascent + font.descent <= 0) {
    why = missing;
    face.face = nullptr;
    return false;
  }
  return true;
}

bool OpenFontFile(const TextFont& font, FontFace& face, std::string& why) {
  const Cairo* c = LoadedCairo(why);
  if (!c) return false;
  FcPattern* pattern = c->fc_pattern_create();
  // The pattern names only the file and the face in it, so there is no family to match and no
  // configuration to read.
  const bool named = pattern && c->fc_pattern_add_string(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(font.file.c_str())) &&
                     c->fc_pattern_add_integer(pattern, FC_INDEX, font.index);
  face = FontFace{c, named ? c->ft_font_face_create_for_pattern(pattern) : nullptr};
  if (pattern) c->fc_pattern_destroy(pattern);
  if (face.face && c->font_face_status(face.face) == CAIRO_STATUS_SUCCESS) return true;
  why = font.file + " cannot be opened";
  face = {};
  return false;
}

}  // namespace morv
