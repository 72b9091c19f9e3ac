/*
 * Opens a zip archive held in memory through libzip and hands out its members by name. If the
 * library or the archive cannot be opened, the constructor leaves the reason in error_ and
 * archive_ stays null; Find() then answers -1, so the other methods behave as if the archive were
 * empty. Read() unpacks a member into a buffer and passes it to a callback.
 */
#include "tools/csv/zip_archive.h"

#include <algorithm>
#include <memory>

#include "common/bounded_input.h"
#include "tools/csv/zip_library.h"

namespace morv {
namespace {

constexpr std::size_t kPiece = 64 * 1024;
// A member this small is inflated whole: an XML reader given all of it at
// once skips the bookkeeping it keeps between pieces.
constexpr std::size_t kWholeMember = 4 * 1024 * 1024;

std::string ErrorText(const Zip& z, zip_error_t* error) {
  // The text belongs to the error object, so it is copied before error_fini releases it.
  std::string text = z.error_strerror(error);
  z.error_fini(error);
  return text;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : zip_(LoadedZip(error_)) {
  if (!zip_) {
    error_ = "libzip cannot be loaded: " + error_;
    return;
  }
  zip_error_t error;
  zip_->error_init(&error);
  // The 0 tells libzip not to free the bytes. It does not copy them either, so they must outlive
  // the archive.
  zip_source_t* source = zip_->source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source) archive_ = zip_->open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    // Only a successful open takes over the source; after a failed one it is still ours to free.
    if (source) zip_->source_free(source);
    error_ = ErrorText(*zip_, &error);
  }
}

ZipArchive::~ZipArchive() {
  // Closes without writing anything back.
  if (archive_) zip_->discard(archive_);
}

long long ZipArchive::Find(std::string_view name) const {
  if (!archive_) return -1;
  const std::string n(name);
  const zip_int64_t at = zip_->name_locate(archive_, n.c_str(), 0);
  // An exact match wins; case is ignored only when there is none.
  return at >= 0 ? at : zip_->name_locate(archive_, n.c_str(), ZIP_FL_NOCASE);
}

bool ZipArchive::Has(std::string_view name) const { return Find(name) >= 0; }

std::vector<std::string> ZipArchive::Names(std::size_t most) const {
  std::vector<std::string> names;
  const zip_int64_t count = archive_ ? zip_->get_num_entries(archive_, 0) : 0;
  for (zip_int64_t i = 0; i < count && names.size() < most; ++i)
    if (const char* name = zip_->get_name(archive_, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  return names;
}

bool ZipArchive::Read(std::string_view name, const std::function<bool(std::string_view, bool)>& piece,
                      std::string& why) const {
  const long long at = Find(name);
  if (at < 0) {
    why = std::string(name) + " is not in it";
    return false;
  }
  zip_stat_t stat;
  // Without these details neither encryption nor size is taken as known, and fopen_index decides.
  if (zip_->stat_index(archive_, static_cast<zip_uint64_t>(at), 0, &stat) != 0) stat.valid = 0;
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    why = "it is protected by a password";
    return false;
  }
  zip_file_t* file = zip_->fopen_index(archive_, static_cast<zip_uint64_t>(at), 0);
  if (!file) {
    why = std::string(name) + ": " + zip_->strerror(archive_);
    return false;
  }
  // Room for the whole member where it says it is small (one byte more, to
  // see its end), else a block at a time.
  const bool small = (stat.valid & ZIP_STAT_SIZE) && stat.size < kWholeMember;
  // A stated size of 100000 gives room for 100001 bytes, so the buffer does not fill and the
  // callback runs once.
  const std::size_t room = small ? std::max(static_cast<std::size_t>(stat.size) + 1, kPiece) : kPiece;
  const std::unique_ptr<char[]> buffer(new char[room]);
  std::size_t total = 0, held = 0;
  bool read = true;
  for (;;) {
    const zip_int64_t n = zip_->fread(file, buffer.get() + held, room - held);
    if (n < 0) {
      why = std::string(name) + ": " + zip_->file_strerror(file);
      read = false;
      break;
    }
    total += static_cast<std::size_t>(n);
    held += static_cast<std::size_t>(n);
    // Counts the bytes really unpacked, whatever size the archive states.
    if (total > kLargestInput) {
      why = std::string(name) + " unpacks to more than 64 MB, more than any address list";
      read = false;
      break;
    }
    if (n == 0) {
      // The last call carries true and may be empty, when the data ended just as a block was full.
      piece(std::string_view(buffer.get(), held), true);
      break;
    }
    if (held == room) {
      // A callback that returns false ends the reading early, and Read() still returns true. The
      // buffer is reused, so a piece is valid only during its call.
      if (!piece(std::string_view(buffer.get(), held), false)) break;
      held = 0;
    }
  }
  zip_->fclose(file);
  return read;
}

}  // namespace morv
