// Text helpers over code page 437 byte strings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// Count 0 gives an empty text, a count above 80 one character.
std::string RepeatChar(int count, char ch);
std::string PadRight(std::string_view text, int width, char ch);
std::string CentreIn(std::string_view text, int width, char ch);
std::string RightAlign(std::string_view text, int width, char ch);
std::string FirstChars(int count, std::string_view text);
std::string LastChars(int count, std::string_view text);
// Letters a to z only.
std::string UpperCase(std::string_view text);

enum class TrimMode { kStart, kEnd, kBoth, kAll };
std::string Trim(TrimMode mode, char ch, std::string_view text);

std::string NumberToText(int32_t n);
// Empty or invalid text gives 0.
int32_t TextToNumber(std::string_view text);
// Strict parse: false when the text is not a whole number.
bool ParseNumber(std::string_view text, int32_t& value);

}  // namespace morv
