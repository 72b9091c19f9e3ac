/*
 * Fills one table of libzip function pointers from the shared library on the first call and keeps
 * it, or its absence, in statics for later calls.
 */
#include "tools/csv/zip_library.h"

#include <optional>

#include "common/platform/shared_library.h"

namespace morv {

const Zip* LoadedZip(std::string& why) {
  static SharedLibrary lib("libzip.so.4");
  static const std::optional<Zip> zip = []() -> std::optional<Zip> {
    Zip z;
    // The chain stops at the first symbol that is not found, so callers get a complete table or
    // none.
    const bool taken =
        lib.Take(z.error_init, "zip_error_init") && lib.Take(z.error_fini, "zip_error_fini") &&
        lib.Take(z.error_strerror, "zip_error_strerror") &&
        lib.Take(z.source_buffer_create, "zip_source_buffer_create") &&
        lib.Take(z.source_free, "zip_source_free") && lib.Take(z.open_from_source, "zip_open_from_source") &&
        lib.Take(z.discard, "zip_discard") && lib.Take(z.strerror, "zip_strerror") &&
        lib.Take(z.name_locate, "zip_name_locate") && lib.Take(z.get_num_entries, "zip_get_num_entries") &&
        lib.Take(z.get_name, "zip_get_name") && lib.Take(z.stat_index, "zip_stat_index") &&
        lib.Take(z.fopen_index, "zip_fopen_index") && lib.Take(z.fread, "zip_fread") &&
        lib.Take(z.file_strerror, "zip_file_strerror") && lib.Take(z.fclose, "zip_fclose");
    if (!taken) return std::nullopt;
    return z;
  }();
  // The failed result is kept and not tried again, so the reason is written anew on each failing
  // call.
  if (!zip) why = lib.error();
  return zip ? &*zip : nullptr;
}

}  // namespace morv
