/*
 * Fills a table of function pointers from the cairo and fontconfig shared libraries at the first
 * call and hands out the same table afterwards. The libraries and the table are function statics,
 * so the pointers stay usable between calls. Either every function was found and the caller gets
 * the table, or the caller gets nullptr and a reason.
 */
#include "common/render/cairo_library.h"

#include <optional>

#include "common/platform/shared_library.h"

namespace morv {

const Cairo* LoadedCairo(std::string& why) {
  static SharedLibrary cairo("libcairo.so.2"), fontconfig("libfontconfig.so.1");
  // The initializer runs once, even with several threads calling. A failure is kept like a
  // success: later calls do not try again, but give nullptr and the reason anew.
  static const std::optional<Cairo> loaded = []() -> std::optional<Cairo> {
    Cairo c;
    SharedLibrary& l = cairo;
    SharedLibrary& f = fontconfig;
    // The chain stops at the first function not found, so a table filled in part is never handed
    // out. A function added to Cairo needs its own Take here, or its pointer stays unset.
    const bool taken =
        l.Take(c.font_options_create, "cairo_font_options_create") &&
        l.Take(c.font_options_set_hint_metrics, "cairo_font_options_set_hint_metrics") &&
        l.Take(c.font_options_set_hint_style, "cairo_font_options_set_hint_style") &&
        l.Take(c.font_options_destroy, "cairo_font_options_destroy") &&
        l.Take(c.scaled_font_create, "cairo_scaled_font_create") &&
        l.Take(c.scaled_font_destroy, "cairo_scaled_font_destroy") &&
        l.Take(c.scaled_font_text_to_glyphs, "cairo_scaled_font_text_to_glyphs") &&
        l.Take(c.scaled_font_glyph_extents, "cairo_scaled_font_glyph_extents") &&
        l.Take(c.scaled_font_extents, "cairo_scaled_font_extents") && l.Take(c.glyph_free, "cairo_glyph_free") &&
        l.Take(c.ft_font_face_create_for_pattern, "cairo_ft_font_face_create_for_pattern") &&
        l.Take(c.font_face_status, "cairo_font_face_status") &&
        l.Take(c.pdf_surface_create_for_stream, "cairo_pdf_surface_create_for_stream") &&
        l.Take(c.pdf_surface_restrict_to_version, "cairo_pdf_surface_restrict_to_version") &&
        l.Take(c.surface_finish, "cairo_surface_finish") && l.Take(c.surface_status, "cairo_surface_status") &&
        l.Take(c.surface_destroy, "cairo_surface_destroy") && l.Take(c.create, "cairo_create") &&
        l.Take(c.destroy, "cairo_destroy") && l.Take(c.set_font_face, "cairo_set_font_face") &&
        l.Take(c.set_font_size, "cairo_set_font_size") && l.Take(c.show_text_glyphs, "cairo_show_text_glyphs") &&
        l.Take(c.show_page, "cairo_show_page") && f.Take(c.fc_init, "FcInit") &&
        f.Take(c.fc_name_parse, "FcNameParse") && f.Take(c.fc_config_substitute, "FcConfigSubstitute") &&
        f.Take(c.fc_default_substitute, "FcDefaultSubstitute") && f.Take(c.fc_font_match, "FcFontMatch") &&
        f.Take(c.fc_pattern_get_string, "FcPatternGetString") &&
        f.Take(c.fc_pattern_get_integer, "FcPatternGetInteger") && f.Take(c.fc_pattern_destroy, "FcPatternDestroy") &&
        f.Take(c.fc_pattern_create, "FcPatternCreate") && f.Take(c.fc_pattern_add_string, "FcPatternAddString") &&
        f.Take(c.fc_pattern_add_integer, "FcPatternAddInteger");
    if (!taken) return std::nullopt;
    return c;
  }();
  // `why` is written only on failure. cairo is asked first because its functions are taken first;
  // fontconfig's error counts only when cairo has none.
  if (!loaded) why = (cairo.error().empty() ? fontconfig.error() : cairo.error());
  return loaded ? &*loaded : nullptr;
}

}  // namespace morv
