/*
 * Reads and writes picture libraries as two files of fixed-size records, in which the same index
 * means the same picture. Reading goes through two RecordFiles, each opened once and read at index
 * times record size. Writing joins the records in memory and hands each file whole to an
 * OutputFile. A failed opening or writing is told through a LibraryProblem.
 */
#include "common/list/picture_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/output_file.h"
#include "common/regular_file.h"

namespace morv {

bool PictureDot(const PictureImage& picture, int row, int col) {
  // Row 2, column 10 is byte 4 + 22 + 1 = 27, mask 0x20. Neither is checked here: column 88 would
  // land in the next row.
  int byte = kPictureDotsOffset + kPictureRowBytes * row + col / 8;
  return picture[static_cast<std::size_t>(byte)] & (0x80 >> (col % 8));
}

void SetPictureDot(PictureImage& picture, int row, int col, bool black) {
  uint8_t& byte = picture[static_cast<std::size_t>(kPictureDotsOffset + kPictureRowBytes * row + col / 8)];
  uint8_t mask = static_cast<uint8_t>(0x80 >> (col % 8));
  byte = static_cast<uint8_t>(black ? byte | mask : byte & ~mask);
}

PictureNameRecord NameRecord(std::string_view name) {
  PictureNameRecord r;
  r.fill(' ');
  for (std::size_t i = 0; i < r.size() && i < name.size(); ++i) r[i] = static_cast<uint8_t>(name[i]);
  return r;
}

// The padding stays, so the text has 16 characters.
std::string RecordText(const PictureNameRecord& record) { return std::string(record.begin(), record.end()); }

std::string LibraryFile(std::string_view library, std::string_view extension) {
  return ResolveDosName(std::string(library) + std::string(extension));
}

std::string LibraryProblem::Text() const {
  // A file type goes before reason, and reason before the errno.
  if (type) return NotAFileText(file, type);
  return std::string("Cannot ") + doing + " " + file + ": " + (reason.empty() ? std::strerror(error) : reason);
}

RecordFile::RecordFile(std::string_view file, int record_size) : record_size_(record_size) {
  problem_.file = std::string(file);
  RegularOpen opened = OpenRegular(problem_.file, O_RDONLY);
  fd_ = opened.fd;
  problem_.error = opened.error;
  problem_.type = opened.type;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) close(fd_);
}

int RecordFile::Count() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  // The division drops a cut-off last record: 1200 bytes at 577 each count as 2.
  return static_cast<int>(st.st_size / record_size_);
}

bool RecordFile::Read(int index, uint8_t* record) const {
  if (fd_ < 0 || index < 0) return false;
  // A short read counts as no record; the offset is widened before multiplying so that it cannot
  // overflow an int.
  return ReadAt(fd_, record, static_cast<std::size_t>(record_size_), static_cast<int64_t>(record_size_) * index) ==
         record_size_;
}

bool PictureLibrary::Read(int index, PictureImage& picture, std::string& name) const {
  PictureImage p;
  PictureNameRecord n;
  if (!pictures_.Read(index, p.data()) || !names_.Read(index, n.data())) return false;
  picture = p;
  name = RecordText(n);
  return true;
}

namespace {

bool WriteWhole(const std::string& path, const std::string& bytes, LibraryProblem& problem) {
  problem.file = path;
  problem.doing = "write";
  OutputFile out;
  std::string reason;
  if (out.Begin(path, reason) && WriteAt(out.fd(), bytes.data(), bytes.size(), 0) && out.Commit(reason)) return true;
  // Taken before the destructor of out removes the temporary file, which may change errno. When
  // the write itself fails, reason is empty and Text falls back on this number.
  problem.error = errno;
  problem.reason = reason;
  return false;
}

}  // namespace

bool WriteLibrary(std::string_view library, std::span<const PictureImage> pictures,
                  std::span<const std::string> names, LibraryProblem& problem) {
  std::string shp, sdr;
  for (const PictureImage& p : pictures) shp.append(p.begin(), p.end());
  for (const std::string& n : names) {
    PictureNameRecord r = NameRecord(n);
    sdr.append(r.begin(), r.end());
  }
  // The names are written only once the pictures are in place, so problem tells of the first file
  // that failed.
  return WriteWhole(LibraryFile(library, kPictureFileExtension), shp, problem) &&
         WriteWhole(LibraryFile(library, kNameFileExtension), sdr, problem);
}

}  // namespace morv
