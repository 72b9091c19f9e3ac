/*
 * Fills a table of chafa and glib function pointers from the shared library on the first call and
 * keeps the outcome, success or failure, for the rest of the run. The pointer handed out refers to
 * that static table, so callers do not free it. A failed load is not tried again.
 */
#include "common/graphics/chafa_library.h"

#include <optional>

#include "common/platform/shared_library.h"

namespace morv {

const Chafa* LoadedChafa(std::string* why) {
  static SharedLibrary lib("libchafa.so.0");
  static const std::optional<Chafa> chafa = []() -> std::optional<Chafa> {
    Chafa c;
    // The chain stops at the first name not taken, so a table is given out complete or not at all.
    const bool taken =
        lib.Take(c.term_db_get_default, "chafa_term_db_get_default") &&
        lib.Take(c.term_db_detect, "chafa_term_db_detect") &&
        lib.Take(c.term_db_get_fallback_info, "chafa_term_db_get_fallback_info") &&
        lib.Take(c.term_info_supplement, "chafa_term_info_supplement") &&
        lib.Take(c.term_info_have_seq, "chafa_term_info_have_seq") &&
        lib.Take(c.term_info_unref, "chafa_term_info_unref") &&
        lib.Take(c.canvas_config_new, "chafa_canvas_config_new") &&
        lib.Take(c.canvas_config_set_geometry, "chafa_canvas_config_set_geometry") &&
        lib.Take(c.canvas_config_set_cell_geometry, "chafa_canvas_config_set_cell_geometry") &&
        lib.Take(c.canvas_config_set_pixel_mode, "chafa_canvas_config_set_pixel_mode") &&
        lib.Take(c.canvas_config_set_canvas_mode, "chafa_canvas_config_set_canvas_mode") &&
        lib.Take(c.canvas_config_set_dither_mode, "chafa_canvas_config_set_dither_mode") &&
        lib.Take(c.canvas_config_unref, "chafa_canvas_config_unref") &&
        lib.Take(c.canvas_new, "chafa_canvas_new") &&
        lib.Take(c.canvas_draw_all_pixels, "chafa_canvas_draw_all_pixels") &&
        lib.Take(c.canvas_print, "chafa_canvas_print") && lib.Take(c.canvas_unref, "chafa_canvas_unref") &&
        lib.Take(c.string_free, "g_string_free");
    if (!taken) return std::nullopt;
    return c;
  }();
  // The library object is static too, so later calls can still read the reason from it.
  if (!chafa && why) *why = lib.error();
  return chafa ? &*chafa : nullptr;
}

}  // namespace morv
