/*
 * Adds one picture and its name to a library's two files, which must stay in step: record i of one
 * belongs to record i of the other. CheckLibrary finds the files and counts the names;
 * AppendPicture starts both rewrites, checks again, copies each file with the new record inserted,
 * and renames the pair. The order of those steps decides what is left behind when one fails.
 */
#include "tools/pic/library_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "common/dos_files.h"
#include "common/file_ops.h"
#include "common/list/list_io.h"
#include "common/regular_file.h"
#include "common/run_error.h"

namespace morv {
namespace {

constexpr std::size_t kLongestLibraryName = 8;

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// `file` anew in `out`: its first `at` bytes, `record`, the rest of it.
void CopyInserting(const LibraryFiles& files, const std::string& file, int64_t at, std::span<const uint8_t> record,
                   RewriteFile& out) {
  // A new library has no file to open: the record is the whole content.
  if (!files.exists) {
    out.Append(record.data(), record.size());
    return;
  }
  // CheckLibrary found a regular file; another may have taken its name.
  RegularOpen opened = OpenRegular(file, O_RDONLY);
  if (opened.fd < 0) {
    if (opened.type) StopWithMessage(NotAFileText(file, opened.type));
    RunError(opened.error, "open", file);
  }
  BufferedReader in(opened.fd, file);
  const auto head = static_cast<std::size_t>(at);
  // At least `head` bytes, even if the file has shrunk, so that the read below has room for all it
  // asks.
  std::vector<uint8_t> bytes(std::max(static_cast<std::size_t>(in.Size()), head));
  // A file that has become shorter than it was a moment ago is a read error.
  in.Read(bytes.data(), head, 0);
  const std::size_t tail = in.ReadUpTo(bytes.data() + head, bytes.size() - head, at);
  out.Append(bytes.data(), head);
  out.Append(record.data(), record.size());
  out.Append(bytes.data() + head, tail);
  Ops().close(opened.fd);
}

}  // namespace

bool CheckLibrary(std::string_view library, LibraryFiles& files, std::string& reason) {
  const DosName shp = LookUpDosName(std::string(library) + std::string(kPictureFileExtension));
  const DosName sdr = LookUpDosName(std::string(library) + std::string(kNameFileExtension));
  // An unknown presence is refused, since taking it for "missing" could start a new library where
  // one exists.
  for (const DosName* f : {&shp, &sdr})
    if (f->presence == Presence::kUnknown) {
      reason = Reason("cannot tell whether " + f->path + " is there", f->error);
      return false;
    }
  // `exists` looks at the picture file alone here; the next check makes it hold for both.
  files = {shp.path, sdr.path, shp.presence == Presence::kFound, 0};
  if (shp.presence != sdr.presence) {
    const std::string& there = files.exists ? shp.path : sdr.path;
    const std::string& missing = files.exists ? sdr.path : shp.path;
    reason = there + " is there but " + missing + " is not: a library is both files";
    return false;
  }
  if (!files.exists) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is measured. An
    // existing library is not held to the length limit.
    const std::string_view base = library.substr(library.rfind('/') + 1);
    if (base.empty() || base.size() > kLongestLibraryName) {
      reason = shp.path + " does not exist, and a new library needs a name of 1 to 8 characters";
      return false;
    }
    return true;
  }
  struct stat pictures, names;
  for (auto [path, st] : {std::pair{&shp.path, &pictures}, std::pair{&sdr.path, &names}}) {
    if (Ops().stat(path->c_str(), st) != 0) {
      reason = Reason("cannot read " + *path, errno);
      return false;
    }
    if (!S_ISREG(st->st_mode)) {
      reason = *path + " is not a file";
      return false;
    }
  }
  // Whole records only: the division drops a partial one at the end. More pictures than names is
  // allowed. With 5 pictures and 3 names, count is 3, the new picture goes in at index 3 and the
  // two unnamed ones move to 4 and 5.
  const int64_t named = names.st_size / kPictureNameSize, held = pictures.st_size / kPictureSize;
  if (held < named) {
    reason = shp.path + " holds " + std::to_string(held) + (held == 1 ? " picture" : " pictures") +
             ", fewer than the " + std::to_string(named) + " names of " + sdr.path + ": the library is damaged";
    return false;
  }
  files.count = static_cast<int>(named);
  return true;
}

std::string AppendPicture(std::string_view library, LibraryFiles& files, const PictureImage& picture,
                          const PictureNameRecord& name) {
  // Beside the file a name leads to: NAME.SHP.TMP, or the target's name
  // and .TMP where NAME.SHP is a symbolic link.
  RewriteFile shp, sdr;
  for (auto [out, file] : {std::pair{&shp, &files.shp}, std::pair{&sdr, &files.sdr}})
    if (ListProblem p = out->Start(*file, {".TMP", true}); p != ListProblem::kNone) return out->ProblemText(p);
  // Looked at again now that no other run can write it: one may have made
  // the library or added a picture since the first look.
  LibraryFiles now;
  if (std::string reason; !CheckLibrary(library, now, reason)) return reason + "; nothing was changed";
  // The rewrites were started for the earlier paths, so going on would read one file and replace
  // another.
  if (now.shp != files.shp || now.sdr != files.sdr)
    return files.shp + " and " + files.sdr + " were made under other names meanwhile; nothing was changed";
  // The caller reports from these fresh values; `count` stays the number before the addition.
  files = now;
  // Both offsets come from the same count, which keeps the new picture and its name at the same
  // index.
  CopyInserting(files, files.shp, int64_t{kPictureSize} * files.count, picture, shp);
  CopyInserting(files, files.sdr, int64_t{kPictureNameSize} * files.count, name, sdr);
  // Whatever can fail before the renames, for both.
  shp.CloseSynced();
  sdr.CloseSynced();
  // Pictures first: if the second rename then fails, an existing library has one picture too many,
  // which CheckLibrary accepts. The other order would leave a name without a picture, which it
  // refuses as damaged.
  if (int error = shp.ReplaceList(); error != 0) {
    Ops().unlink(shp.path().c_str());
    Ops().unlink(sdr.path().c_str());
    return Reason("cannot rename " + shp.path() + " to " + files.shp, error) + "; nothing was changed";
  }
  if (int error = sdr.ReplaceList(); error != 0) {
    std::string what = Reason("cannot rename " + sdr.path() + " to " + files.sdr, error);
    // A picture file alone would be refused as half a library, so a new one is taken away again.
    // For an existing library the temporary name file is kept, as the message tells where the new
    // name is.
    if (!files.exists) {
      Ops().unlink(files.shp.c_str());
      Ops().unlink(sdr.path().c_str());
      return what + "; nothing was created";
    }
    return what + ". " + files.shp + " holds the new picture after the named ones, where morvek does not show it; " +
           sdr.path() + " holds the names with the new one";
  }
  return "";
}

}  // namespace morv
