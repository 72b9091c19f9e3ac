// Length-prefixed strings inside fixed-size record fields: one length byte,
// then `max` character bytes of which only the first `length` count. A length
// byte larger than the field is never followed past the field's end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace morv {

inline std::string_view PStringView(const uint8_t* field, std::size_t max) {
  std::size_t len = field[0];
  if (len > max) len = max;
  return std::string_view(reinterpret_cast<const char*>(field + 1), len);
}

inline std::string ReadPString(const uint8_t* field, std::size_t max) { return std::string(PStringView(field, max)); }

// Writes at most `max` characters; bytes of the field past the text keep
// whatever they held.
inline void WritePString(uint8_t* field, std::size_t max, std::string_view text) {
  std::size_t len = text.size() > max ? max : text.size();
  field[0] = static_cast<uint8_t>(len);
  if (len > 0) std::memcpy(field + 1, text.data(), len);
}

}  // namespace morv
