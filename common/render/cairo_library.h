// What the text look takes of cairo and fontconfig, loaded at the first
// page drawn as text: a program that prints none (morvek on a dot-matrix
// printer, every start) never maps cairo, fontconfig and the X libraries
// cairo links.
#pragma once
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace morv {

struct Cairo {
  decltype(&cairo_font_options_create) font_options_create;
  decltype(&cairo_font_options_set_hint_metrics) font_options_set_hint_metrics;
  decltype(&cairo_font_options_set_hint_style) font_options_set_hint_style;
  decltype(&cairo_font_options_destroy) font_options_destroy;
  decltype(&cairo_scaled_font_create) scaled_font_create;
  decltype(&cairo_scaled_font_destroy) scaled_font_destroy;
  decltype(&cairo_scaled_font_text_to_glyphs) scaled_font_text_to_glyphs;
  decltype(&cairo_scaled_font_glyph_extents) scaled_font_glyph_extents;
  decltype(&cairo_scaled_font_extents) scaled_font_extents;
  decltype(&cairo_glyph_free) glyph_free;
  decltype(&cairo_ft_font_face_create_for_pattern) ft_font_face_create_for_pattern;
  decltype(&cairo_font_face_status) font_face_status;
  decltype(&cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream;
  decltype(&cairo_pdf_surface_restrict_to_version) pdf_surface_restrict_to_version;
  decltype(&cairo_surface_finish) surface_finish;
  decltype(&cairo_surface_status) surface_status;
  decltype(&cairo_surface_destroy) surface_destroy;
  decltype(&cairo_create) create;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_set_font_face) set_font_face;
  decltype(&cairo_set_font_size) set_font_size;
  decltype(&cairo_show_text_glyphs) show_text_glyphs;
  decltype(&cairo_show_page) show_page;
  decltype(&FcInit) fc_init;
  decltype(&FcNameParse) fc_name_parse;
  decltype(&FcConfigSubstitute) fc_config_substitute;
  decltype(&FcDefaultSubstitute) fc_default_substitute;
  decltype(&FcFontMatch) fc_font_match;
  decltype(&FcPatternGetString) fc_pattern_get_string;
  decltype(&FcPatternGetInteger) fc_pattern_get_integer;
  decltype(&FcPatternDestroy) fc_pattern_destroy;
  decltype(&FcPatternCreate) fc_pattern_create;
  decltype(&FcPatternAddString) fc_pattern_add_string;
  decltype(&FcPatternAddInteger) fc_pattern_add_integer;
};

// cairo and fontconfig, loaded now if they are not yet; nullptr when they
// cannot be, with the reason in `why`.
const Cairo* LoadedCairo(std::string& why);

}  // namespace morv
