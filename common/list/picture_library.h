// Picture libraries: NAME.SHP holds the pictures, one PictureImage of 577
// bytes after the other, and NAME.SDR their names, 16 characters each with
// no length byte. The number of names is the number of pictures.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/list/list_file.h"

namespace morv {

// A picture: 88 x 52 dots in 52 rows of 11 bytes from byte 4, the leftmost
// dot in the top bit, a set bit black. Bytes 0 to 3 and 576 are carried
// along unread.
constexpr int kPictureWidth = 88;
constexpr int kPictureHeight = 52;
constexpr int kPictureRowBytes = 11;
constexpr int kPictureDotsOffset = 4;
using PictureImage = std::array<uint8_t, kPictureSize>;

bool PictureDot(const PictureImage& picture, int row, int col);
void SetPictureDot(PictureImage& picture, int row, int col, bool black);

constexpr int kPictureNameSize = 16;
using PictureNameRecord = std::array<uint8_t, kPictureNameSize>;
// The name cut or padded with spaces to 16 characters.
PictureNameRecord NameRecord(std::string_view name);
std::string RecordText(const PictureNameRecord& record);

constexpr std::string_view kPictureFileExtension = ".SHP";
constexpr std::string_view kNameFileExtension = ".SDR";
// "NAME.SHP" or "NAME.SDR" as found here (names are case-insensitive).
std::string LibraryFile(std::string_view library, std::string_view extension);

// Why a library file could not be used: its name and the system's error.
struct LibraryProblem {
  std::string file;
  int error = 0;
  // Or the file is of this type, not a regular file (S_IFIFO ...).
  unsigned type = 0;
  const char* doing = "read";
  // The reason in words, where it is no errno ("not a file (a FIFO)").
  std::string reason{};
  // "Cannot read NAME.SDR: No such file or directory", "NAME.SDR is not a
  // file (a FIFO)"
  std::string Text() const;
};

// One library file read by record number. Opening is the only step that
// reports a failure; a record that cannot be read (before the first, past
// the last whole one, a read error) is simply not there.
class RecordFile {
 public:
  RecordFile(std::string_view file, int record_size);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const LibraryProblem& problem() const { return problem_; }
  // Whole records in the file.
  int Count() const;
  bool Read(int index, uint8_t* record) const;

 private:
  int fd_ = -1;
  int record_size_;
  LibraryProblem problem_;
};

// Both files of a library, open together.
class PictureLibrary {
 public:
  explicit PictureLibrary(std::string_view library)
      : pictures_(LibraryFile(library, kPictureFileExtension), kPictureSize),
        names_(LibraryFile(library, kNameFileExtension), kPictureNameSize) {}

  bool ok() const { return pictures_.ok() && names_.ok(); }
  const LibraryProblem& problem() const { return pictures_.ok() ? names_.problem() : pictures_.problem(); }
  int NameCount() const { return names_.Count(); }
  // Picture `index` and its name; false, and both left as they were, when
  // either is not there.
  bool Read(int index, PictureImage& picture, std::string& name) const;

 private:
  RecordFile pictures_, names_;
};

// Writes NAME.SHP and NAME.SDR here, one picture and one name record each.
bool WriteLibrary(std::string_view library, std::span<const PictureImage> pictures,
                  std::span<const std::string> names, LibraryProblem& problem);

}  // namespace morv
