// Zip archives made in memory through libzip, member by member, for the
// tests and fuzzers of the office readers.
#pragma once
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace morv {

struct ZipMember {
  std::string name, bytes;
};

// The archive's bytes; members deflated unless `stored`.
inline std::string ZipOf(const std::vector<ZipMember>& members, bool stored = false) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const ZipMember& m : members) {
    zip_source_t* data = zip_source_buffer(archive, m.bytes.data(), m.bytes.size(), 0);
    const zip_int64_t at = zip_file_add(archive, m.name.c_str(), data, ZIP_FL_OVERWRITE);
    if (at < 0) zip_source_free(data);
    else zip_set_file_compression(archive, static_cast<zip_uint64_t>(at), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
  }
  zip_close(archive);
  std::string bytes;
  if (zip_source_open(buffer) == 0) {
    char piece[65536];
    zip_int64_t n;
    while ((n = zip_source_read(buffer, piece, sizeof piece)) > 0) bytes.append(piece, static_cast<std::size_t>(n));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace morv
