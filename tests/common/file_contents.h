// A whole file read back, for tests that check the bytes a program wrote.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morv {

// In one read: tests wait on lists of a mebibyte being written by others.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return "";
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::string text = FileText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace morv
