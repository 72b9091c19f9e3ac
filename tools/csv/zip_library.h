// What the import takes of libzip, loaded at the first zip archive read: a
// CSV import never maps libzip and what it loads (libcrypto's thousands of
// relocations were most of the program's start).
#pragma once
#include <zip.h>

#include <string>

namespace morv {

struct Zip {
  decltype(&zip_error_init) error_init;
  decltype(&zip_error_fini) error_fini;
  decltype(&zip_error_strerror) error_strerror;
  decltype(&zip_source_buffer_create) source_buffer_create;
  decltype(&zip_source_free) source_free;
  decltype(&zip_open_from_source) open_from_source;
  decltype(&zip_discard) discard;
  decltype(&zip_strerror) strerror;
  decltype(&zip_name_locate) name_locate;
  decltype(&zip_get_num_entries) get_num_entries;
  decltype(&zip_get_name) get_name;
  decltype(&zip_stat_index) stat_index;
  decltype(&zip_fopen_index) fopen_index;
  decltype(&zip_fread) fread;
  decltype(&zip_file_strerror) file_strerror;
  decltype(&zip_fclose) fclose;
};

// libzip, loaded now if it is not yet; nullptr when it cannot be, with the
// reason in `why`.
const Zip* LoadedZip(std::string& why);

}  // namespace morv
