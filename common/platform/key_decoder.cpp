#include "common/platform/key_decoder.h"

#include <utility>

#include "common/text/cp437.h"
#include "common/text/key_codes.h"

namespace morv {
namespace {

// Scan codes of the letter keys, a to z.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int AltLetterKey(int letter) {
  if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  if (letter < 'a' || letter > 'z') return -1;
  return 128 + kLetterScan[letter - 'a'];
}

bool IsParamByte(uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool IsFinalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The numbers of "n;m" (empty fields 1); false when the text holds
// anything but digits and ';' (private and intermediate forms).
bool ParseParams(const std::string& text, int& first, int& modifier) {
  first = 1;
  modifier = 1;
  int field = 0, value = 0;
  bool any = false;
  auto store = [&] {
    if (any && field == 0) first = value;
    if (any && field == 1) modifier = value;
  };
  for (char c : text) {
    if (c == ';') {
      store();
      ++field;
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      if (value < 1000) value = value * 10 + (c - '0');
      any = true;
    } else {
      return false;
    }
  }
  store();
  return field <= 1;
}

// Cursor and editing keys keep their code with Shift (as on the PC keypad);
// Ctrl and Alt forms have no KeyCode.
int WithShiftOnly(int key, int modifier) { return modifier <= 2 ? key : -1; }
int Unmodified(int key, int modifier) { return modifier == 1 ? key : -1; }

// The cursor keys' final letters, shared by CSI and SS3 forms.
int CursorLetter(uint8_t final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    default: return -1;
  }
}

int FunctionLetter(uint8_t final) { return final >= 'P' && final <= 'S' ? kF1 + (final - 'P') : -1; }

// ESC [ n ~ (and rxvt's ESC [ n $ with Shift).
int TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return kF1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return kF6 + (n - 17);
    default: return -1;
  }
}

bool IsFunctionKey(int key) { return key >= kF1 && key <= kF10; }

int CsiKey(const std::string& params, uint8_t final) {
  int first, modifier;
  if (!ParseParams(params, first, modifier)) return -1;
  if (int k = CursorLetter(final); k >= 0) return WithShiftOnly(k, modifier);
  if (int k = FunctionLetter(final); k >= 0) return Unmodified(k, modifier);
  if (final >= 'a' && final <= 'd' && params.empty()) return CursorLetter(final - 'a' + 'A');
  if (final == 'Z') return params.empty() ? kShiftTab : -1;
  if (final == '~' || final == '$') {
    int k = TildeKey(first);
    if (final == '$') modifier = 2;
    return IsFunctionKey(k) ? Unmodified(k, modifier) : WithShiftOnly(k, modifier);
  }
  return -1;
}

// ESC O x: cursor keys in application mode, F1-F4, the keypad in
// application mode.
int Ss3Key(const std::string& params, uint8_t final) {
  int first, modifier;
  if (!ParseParams(params, first, modifier)) return -1;
  // Some terminals put the modifier first: ESC O 2 P.
  if (!params.empty() && params.find(';') == std::string::npos) modifier = first;
  if (int k = CursorLetter(final); k >= 0) return WithShiftOnly(k, modifier);
  if (int k = FunctionLetter(final); k >= 0) return Unmodified(k, modifier);
  if (!params.empty()) return -1;
  if (final == 'M') return kEnter;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  return -1;
}

}  // namespace

void KeyDecoder::Emit(int key) {
  if (key >= 0) keys_.push_back(key);
}

std::optional<std::string> KeyDecoder::TakeDeviceAttributes() { return std::exchange(attributes_, std::nullopt); }

std::optional<std::string> KeyDecoder::TakeGraphicsAttributes() { return std::exchange(graphics_, std::nullopt); }

int KeyDecoder::Take() {
  if (keys_.empty()) return -1;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::Learn(std::string_view sequence, int key) {
  if (sequence.size() < 2 || sequence[0] != '\x1b') return;
  for (const Learned& l : learned_)
    if (l.sequence == sequence) return;  // the first key given it stays
  learned_.push_back({std::string(sequence), key});
}

void KeyDecoder::UseSingleByteSet(const std::array<int, 128>& keys) { single_byte_ = keys; }

void KeyDecoder::Clear() {
  Reset();
  keys_.clear();
  attributes_.reset();
  graphics_.reset();
  held_.clear();
}

void KeyDecoder::Feed(uint8_t byte) {
  if (!held_.empty() || (state_ == State::kGround && byte == 0x1B && !learned_.empty())) Hold(byte);
  else FeedBuiltIn(byte);
}

void KeyDecoder::Hold(uint8_t byte) {
  held_ += static_cast<char>(byte);
  for (const Learned& l : learned_)
    if (l.sequence.size() > held_.size() && l.sequence.starts_with(held_)) return;  // more may come
  Release();
}

void KeyDecoder::Release() {
  std::string bytes;
  bytes.swap(held_);
  std::size_t taken = 0;
  int key = -1;
  for (const Learned& l : learned_)
    if (l.sequence.size() > taken && bytes.starts_with(l.sequence)) {
      taken = l.sequence.size();
      key = l.key;
    }
  if (taken > 0) {
    Emit(key);
  } else {
    FeedBuiltIn(static_cast<uint8_t>(bytes[0]));
    taken = 1;
  }
  for (std::size_t i = taken; i < bytes.size(); ++i) Feed(static_cast<uint8_t>(bytes[i]));
}

void KeyDecoder::FeedBuiltIn(uint8_t byte) {
  switch (state_) {
    case State::kGround: Ground(byte); break;
    case State::kEsc: Escape(byte); break;
    case State::kCsi: Csi(byte); break;
    case State::kLinuxF:
      Reset();
      if (byte >= 'A' && byte <= 'E') Emit(kF1 + (byte - 'A'));
      else if (byte == 0x1B) state_ = State::kEsc;
      break;
    case State::kSs3: Ss3(byte); break;
    case State::kUtf8: Utf8(byte); break;
  }
}

void KeyDecoder::Timeout() {
  while (!held_.empty()) Release();
  if (state_ == State::kEsc) Emit(kEsc);
  if (state_ == State::kSs3 && params_.empty()) Emit(AltLetterKey('O'));
  Reset();
}

void KeyDecoder::Ground(uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::kEsc;
  } else if (byte == 0x7F || byte == 0x08) {
    Emit(kBackspace);
  } else if (byte == '\r' || byte == '\n') {
    Emit(kEnter);
  } else if (byte == 0) {
    // Ctrl-@ / Ctrl-Space: no KeyCode.
  } else if (byte < 0x80) {
    Emit(byte);
  } else if (single_byte_) {
    Emit((*single_byte_)[byte - 0x80]);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::kUtf8;
    utf8_left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    utf8_ = byte & (0x3F >> utf8_left_);
    utf8_min_ = utf8_left_ == 1 ? 0x80 : utf8_left_ == 2 ? 0x800 : 0x10000;
  }
  // Other bytes of 80h and above cannot start a UTF-8 character: dropped.
}

void KeyDecoder::Escape(uint8_t byte) {
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == 0x1B) {
    Emit(kEsc);  // Esc pressed twice: the second may start a sequence
  } else {
    Reset();
    Emit(AltLetterKey(byte));
  }
}

void KeyDecoder::Csi(uint8_t byte) {
  // Long enough for a device attributes reply; no key comes near it.
  constexpr std::size_t kMaxParams = 64;
  if (byte == '[' && params_.empty()) {
    state_ = State::kLinuxF;
  } else if (byte == '$' && !params_.empty() && params_.find_first_not_of("0123456789") == std::string::npos) {
    // rxvt: Shift with an editing key.
    Emit(CsiKey(params_, byte));
    Reset();
  } else if (IsParamByte(byte)) {
    if (params_.size() < kMaxParams) params_ += static_cast<char>(byte);
    else params_ = "?";  // too long to be a key: swallowed to its end
  } else if (IsFinalByte(byte)) {
    const bool reply = !params_.empty() && params_[0] == '?';
    if (reply && byte == 'c') attributes_ = params_;
    else if (reply && byte == 'S') graphics_ = params_;
    else Emit(CsiKey(params_, byte));
    Reset();
  } else {
    Reset();
    Ground(byte);
  }
}

void KeyDecoder::Ss3(uint8_t byte) {
  if (byte >= '0' && byte <= '9' && params_.size() < 4) {
    params_ += static_cast<char>(byte);
  } else if (IsFinalByte(byte)) {
    Emit(Ss3Key(params_, byte));
    Reset();
  } else {
    bool alt_o = params_.empty();
    Reset();
    if (alt_o) Emit(AltLetterKey('O'));
    Ground(byte);
  }
}

void KeyDecoder::Utf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    Reset();
    Ground(byte);
    return;
  }
  utf8_ = (utf8_ << 6) | (byte & 0x3F);
  if (--utf8_left_ > 0) return;
  Reset();
  bool valid = utf8_ >= utf8_min_ && utf8_ <= 0x10FFFF && !(utf8_ >= 0xD800 && utf8_ <= 0xDFFF);
  if (!valid) return;
  // A character code page 437 lacks still counts as typed, so a field
  // refuses it with its beep.
  int code = UnicodeToCp437(utf8_);
  Emit(code >= 0 ? TypedChar(code) : kForeignChar);
}

std::vector<int> DecodeKeys(std::string_view bytes) {
  KeyDecoder d;
  std::vector<int> keys;
  auto drain = [&] {
    for (int k; (k = d.Take()) >= 0;) keys.push_back(k);
  };
  for (unsigned char b : bytes) {
    d.Feed(b);
    drain();
  }
  d.Timeout();
  drain();
  return keys;
}

}  // namespace morv
