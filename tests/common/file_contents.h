// A whole file read back, for tests that check the bytes a program wrote.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morv {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::string text = FileText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace morv
