// Raw printer bytes appended to a file. A file cannot report a printer
// error, so the bytes are held and appended in pieces: when enough have come
// and at the end of each print command; bytes that could not be written are
// kept for the next try.
#pragma once
#include <string>

#include "editor/printer/channel.h"

namespace morv {

class FileChannel : public PrinterChannel {
 public:
  explicit FileChannel(std::string path) : path_(std::move(path)) {}
  ~FileChannel() override;
  bool Open() override;
  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  uint8_t Status() override { return kStatusReady; }
  bool AlwaysReady() const override { return true; }
  std::size_t Write(std::string_view bytes) override;
  void Reset() override {}
  bool EndCommand() override;

 private:
  // Writes what is held; false (and closed) when not all of it went out.
  bool Flush();

  static constexpr std::size_t kHeldBytes = 64 * 1024;
  std::string path_;
  std::string pending_;
  int fd_ = -1;
};

}  // namespace morv
