#include "tools/csv/zip_archive.h"

#include <zip.h>

#include <memory>

#include "common/bounded_input.h"

namespace morv {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    if (source) zip_source_free(source);
    error_ = ErrorText(&error);
  }
}

ZipArchive::~ZipArchive() {
  if (archive_) zip_discard(archive_);
}

long long ZipArchive::Find(std::string_view name) const {
  if (!archive_) return -1;
  const std::string n(name);
  const zip_int64_t at = zip_name_locate(archive_, n.c_str(), 0);
  return at >= 0 ? at : zip_name_locate(archive_, n.c_str(), ZIP_FL_NOCASE);
}

bool ZipArchive::Has(std::string_view name) const { return Find(name) >= 0; }

std::vector<std::string> ZipArchive::Names(std::size_t most) const {
  std::vector<std::string> names;
  const zip_int64_t count = archive_ ? zip_get_num_entries(archive_, 0) : 0;
  for (zip_int64_t i = 0; i < count && names.size() < most; ++i)
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  return names;
}

bool ZipArchive::Read(std::string_view name, const std::function<bool(std::string_view)>& piece,
                      std::string& why) const {
  const long long at = Find(name);
  if (at < 0) {
    why = std::string(name) + " is not in it";
    return false;
  }
  zip_stat_t stat;
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(at), 0, &stat) == 0 && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
      stat.encryption_method != ZIP_EM_NONE) {
    why = "it is protected by a password";
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(at), 0);
  if (!file) {
    why = std::string(name) + ": " + zip_strerror(archive_);
    return false;
  }
  const std::unique_ptr<char[]> buffer(new char[kPiece]);
  std::size_t total = 0;
  bool read = true;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer.get(), kPiece);
    if (n < 0) {
      why = std::string(name) + ": " + zip_file_strerror(file);
      read = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > kLargestInput) {
      why = std::string(name) + " unpacks to more than 64 MB, more than any address list";
      read = false;
      break;
    }
    if (!piece(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) break;
  }
  zip_fclose(file);
  return read;
}

}  // namespace morv
